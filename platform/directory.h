#ifndef ROZOVURAR_PLATFORM_DIRECTORY_H
#define ROZOVURAR_PLATFORM_DIRECTORY_H

#include <string>
#include <vector>

struct DirectoryEntry {
    std::string bytes;        // the name as stored on disk
    std::string windowsName;  // see windowsName()
};

// Every entry of a native directory path except "." and "..", in no
// particular order, each name as the system stores it (on Windows, UTF-16
// names in UTF-8). False when the directory cannot be read.
bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries);

// Stands in for the wildcard directory search "<directory>*<suffix>": the
// Windows names of every kind of entry whose name ends in `suffix` (ASCII
// letter case ignored), in listing order (see listsBefore). `directory` is a
// Windows path (backslashes allowed, resolved like every opened path).
// False when the directory cannot be read or nothing matches.
bool findEntriesWithSuffix(const std::string& directory, const std::string& suffix,
                           std::vector<std::string>& names);

#endif
