#ifndef ROZOVURAR_PLATFORM_DIRECTORY_H
#define ROZOVURAR_PLATFORM_DIRECTORY_H

#include <string>
#include <vector>

// What an entry of a directory is, as far as finding files needs to know.
enum class EntryKind {
    none,       // nothing of that name
    unknown,    // not told by the listing: the system is asked when it matters
    directory,
    link,       // a symbolic link; on Windows also a junction or mount point
    file,       // a regular file (on Windows: whatever else a listing holds)
    other,      // a FIFO, a device, a socket
};

struct DirectoryEntry {
    std::string bytes;        // the name as stored on disk
    std::string windowsName;  // see windowsName()
    // As the listing tells it: Windows' listings do, Linux's are left
    // unknown (the name is looked up once taken).
    EntryKind kind = EntryKind::unknown;
};

struct ExtractFiles;
struct ExtractPath;

// Stands in for the wildcard directory search "<directory>*<suffix>": the
// Windows names of every kind of entry whose name ends in `suffix` (ASCII
// letter case ignored), in listing order (see listsBefore). `directory` is
// found as the extract's files are (see findExtractDirectory). False when
// it is not found there, cannot be read or holds nothing that matches.
bool findEntriesWithSuffix(ExtractFiles& files, const ExtractPath& directory, const std::string& suffix,
                           std::vector<std::string>& names);

#endif
