#ifndef ROZOVURAR_PLATFORM_FILE_SYSTEM_H
#define ROZOVURAR_PLATFORM_FILE_SYSTEM_H

// What each system's file functions (files_*.cpp, export_file_*.cpp) give
// the shared code of this folder. Not for use outside it.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/file_identity.h"
#include "platform/paths.h"

// "/" on Linux, "\\" on Windows.
extern const char nativeSeparator;

// Resolving a path: the shared loop in paths.cpp walks the components and
// asks the system only the questions below, each about the path resolved so
// far, which never grows past what the system could open: so a component
// costs its own length and a bounded amount more, however long the path
// (a "." component, once the path is known to be a directory, costs
// nothing).

// The longest native path, in bytes, that the system may still open.
extern const size_t longestOpenablePath;

// A path being resolved.
struct Resolution {
    std::string path;       // native, as resolved so far
    size_t startSize = 0;   // the size of what resolution started from
    bool mayClimb = true;   // whether ".." may leave what resolution started from
    // The names taken and not taken back, in order: where each starts
    // (the size of the path before it) and what it is.
    struct Step {
        size_t sizeBefore;
        EntryKind kind;
    };
    std::vector<Step> steps;
    EntryKind kind = EntryKind::directory;  // what `path` names, as far as known
    // A link was taken on the way: only the system knows where the path
    // leads (see examineFound).
    bool passedLink = false;
    // Of the last name taken, when the system told it on the way (Linux).
    FileIdentity identity;
};

// Counts a question about `r.path` put to the system (see WorkCounters).
void countQuestion(const Resolution& r);

// Resolves the components of `rest` (separated by "/" or "\\") from
// `r.path` on; false when one of them names nothing there.
bool resolveComponents(Resolution& r, std::string_view rest, DirectoryListings& listings);

// Whether the path, with its separators mapped only, names an entry as it
// stands, so that no resolution is needed.
bool namesEntryAsItStands(const std::string& direct);
// Where resolution starts: the part of the path the system itself stands
// for (the root, a drive, the current directory) as a native path, and in
// `rest` the index of the first component left to resolve.
std::string resolutionStart(const std::string& direct, size_t& rest);
// When the directory `r.path` holds an entry named exactly `name`, byte for
// byte: appends it to the path and gives its kind. Else gives none and
// leaves the path as it was.
EntryKind takeExactName(Resolution& r, std::string_view name, DirectoryListings& listings);
// What `r.path` names, links not followed; none when nothing.
EntryKind kindOf(Resolution& r);
// Whether `r.path` names a directory, links followed.
bool namesDirectory(Resolution& r);
// Takes a ".." component; false when it cannot be taken there.
bool takeParent(Resolution& r);
// Appends a name to the path; false, leaving it as it was, when the path
// would grow past what the system can open.
bool appendName(Resolution& r, std::string_view name);
// Appends a name to the path and asks the system what it names: none, the
// path left as it was, when nothing (shared, in paths.cpp).
EntryKind appendAndLookUp(Resolution& r, std::string_view name);
// The native path of an entry of a directory (shared, in paths.cpp).
std::string joinNative(const std::string& directory, const std::string& name);
// What a path that cannot be resolved comes back as: something that opens
// nothing.
std::string unresolvedPath(const std::string& direct);

// Where a resolution inside an extract ended (see extract_files.cpp): whether
// it names a regular file (with `directory`, a directory) and lies inside
// the extract; `identity` for a file. Each system decides, on what it
// opened or looked up, where the entry really lies.
ExtractEntry examineFound(ExtractFiles& files, Resolution& r, bool directory, FileIdentity& identity);
// The extract directory's real path as paths.h's ExtractRoots shows it;
// empty where found paths never leave the resolved directory (Windows).
std::string realPathForDisplay(const std::string& native);

// Every entry of a native directory path except "." and "..", in no
// particular order, each name as the system stores it (on Windows, UTF-16
// names in UTF-8). False when the directory cannot be read. Only listingOf
// calls it: every other listing is that one, kept.
bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries);

// Shared by the systems: the listing of a directory kept in `listings`,
// its entries sorted by foldedBefore on the Windows names (see paths.cpp).
const DirectoryListing& listingOf(const std::string& directory, DirectoryListings& listings);
// The entry of such a listing named exactly `name`, byte for byte; null
// when there is none.
const DirectoryEntry* listedExactly(const std::vector<DirectoryEntry>& entries, std::string_view name);

// A name for a temporary file in `directory` (empty, or ending in a
// separator), beside the file it replaces once complete:
// ".rozovurar-XXXXXX.tmp", six random letters or digits, new at each call.
// Its length does not depend on the target's, so that any name the system
// takes for the export it takes for the temporary file too (in
// replacement_file.cpp).
std::string temporaryNameIn(const std::string& directory);

// What each system gives replacement_file.cpp to put an export in place.
struct ReplacementFile;
// While interrupts are held, an interrupt (Ctrl-C ...) waits, so that it
// never removes a temporary file being created, renamed or removed. Not
// nested.
void holdInterrupts();
void releaseInterrupts();
class InterruptsHeld {
public:
    InterruptsHeld() { holdInterrupts(); }
    ~InterruptsHeld() { releaseInterrupts(); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};
// Flushes what the system holds of an open file to the disk.
bool flushToDisk(std::FILE* stream);
// Renames `temporary` over `target`, replacing it.
bool renameOver(const std::string& temporary, const std::string& target);
// With interrupts held: removes the file's temporary file, if any, and
// forgets it.
void removeTemporary(ReplacementFile& file);

#endif
