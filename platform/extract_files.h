#ifndef ROZOVURAR_PLATFORM_EXTRACT_FILES_H
#define ROZOVURAR_PLATFORM_EXTRACT_FILES_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory.h"
#include "platform/file_identity.h"
#include "platform/paths.h"

// The files of one extract as the program finds them: a name relative to
// the extract directory is resolved from that directory down, component
// by component (see nativePath), and what it names counts only when it
// lies inside the directory once symbolic links are followed, so that
// nothing outside the extract is ever read. The directory itself may be
// reached through links.
//
// One is made per run, from the directory argument, and every phase finds
// its files with it: the finds share the listings, so that each directory
// is listed once however many phases look into it. The extract does not
// change during a run, so a listing kept gives what a new one would. The
// one file a run adds while it still finds files is the export's
// temporary file (see temporaryNameIn), whose random name no page can
// spell.
struct ExtractFiles {
    GivenPath directory;  // as paths are joined to it (see extractDirectory, givenPathIn)
    NativePath native;      // as nativePath resolves it: where every find starts
    // Where the directory really lies, in the form each system compares
    // (see files_posix.cpp, files_windows.cpp): found once, when first
    // needed.
    bool realKnown = false;
    std::string real;
    DirectoryListings listings;
};
ExtractFiles extractFiles(const GivenPath& argument);

enum class ExtractEntry {
    none,     // nothing of the kind wanted, or a name that climbs above the extract or is too long to open
    outside,  // only through a symbolic link that leads out of the extract
    found,
};

// The regular file (symbolic links followed) that `relative`, a path below
// the extract, names: its native path and identity. An empty directory
// argument (an unset shell variable) names no directory, not the current
// one, and nothing is found in it.
ExtractEntry findExtractFile(ExtractFiles& files, const ExtractPath& relative, NativePath& native,
                             FileIdentity& identity);
// The same for a directory.
ExtractEntry findExtractDirectory(ExtractFiles& files, const ExtractPath& relative, NativePath& native);
// The same for one name (no separator) in a directory that a find gave
// (`directory`, its native path), a directory when `directory` is asked
// for: it costs that name alone, however deep the directory lies, where a
// find from the extract costs every name above it.
ExtractEntry findExtractEntryIn(ExtractFiles& files, const NativePath& directory, std::string_view name,
                                bool wantDirectory, NativePath& native, FileIdentity& identity);

// The entries of a directory a find gave, each name as the system stores
// it: the listing the finds share, in listing order by Windows name (see
// listsBefore). False when the directory cannot be read.
bool listExtractDirectory(ExtractFiles& files, const NativePath& directory, std::vector<DirectoryEntry>& entries);

#endif
