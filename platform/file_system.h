#ifndef ROZOVURAR_PLATFORM_FILE_SYSTEM_H
#define ROZOVURAR_PLATFORM_FILE_SYSTEM_H

// What each system's file functions (files_posix.cpp, files_windows.cpp)
// give the shared code of this folder. Not for use outside it.

#include <string>
#include <vector>

#include "platform/paths.h"

// "/" on Linux, "\\" on Windows.
extern const char nativeSeparator;

// Resolving a path: the shared loop in paths.cpp walks the components and
// asks the system only these questions.

// Whether the path, with its separators mapped only, names an entry as it
// stands, so that no resolution is needed.
bool namesEntryAsItStands(const std::string& direct);
// Where resolution starts: the part of the path the system itself stands
// for (the root, a drive, the current directory) as a native path, and in
// `rest` the index of the first component left to resolve.
std::string resolutionStart(const std::string& direct, size_t& rest);
// Whether `directory` holds an entry named exactly `name`, byte for byte.
bool hasEntryNamedExactly(const std::string& directory, const std::string& name, DirectoryListings& listings);
// Takes a "." or ".." component; false when it cannot be taken there.
// `startSize` is the size of what resolutionStart gave.
bool stepThroughDots(std::string& resolved, size_t startSize, const std::string& component);
// The native path of an entry of a directory (shared, in paths.cpp).
std::string joinNative(const std::string& directory, const std::string& name);
// What a path that cannot be resolved comes back as: something that opens
// nothing.
std::string unresolvedPath(const std::string& direct);

// Shared by the systems: the listing of a directory kept in `listings`,
// sorted by foldedBefore on the Windows names (see paths.cpp).
const std::vector<DirectoryEntry>& listingOf(const std::string& directory, DirectoryListings& listings);
// Whether such a listing holds an entry named exactly `name`, byte for byte.
bool listingHolds(const std::vector<DirectoryEntry>& entries, const std::string& name);

// A name for a temporary file in the directory of `target`, which it
// replaces once complete: "<target>.XXXXXX.tmp", six random letters or
// digits, new at each call (in replacement_file.cpp).
std::string temporaryNameBeside(const std::string& target);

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
