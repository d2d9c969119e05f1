#ifndef ROZOVURAR_PLATFORM_PATHS_H
#define ROZOVURAR_PLATFORM_PATHS_H

#include <map>
#include <string>
#include <vector>

#include "platform/directory.h"

// Maps a Windows path (joined with backslashes, links may add forward
// slashes, names in Windows-1252) to a native path, resolving it component
// by component as the system the extracts were saved on would: the entry
// whose bytes or Windows name equal the component; failing that, the entry
// whose Windows name equals it ignoring ASCII letter case (the smallest
// Windows name in byte order when several do). A path that cannot be
// resolved comes back with its separators mapped only, so opening it fails.
std::string nativePath(const std::string& windowsPath);

// Directory listings kept for a series of resolutions during which the
// directories do not change: finding the pages of a whole extract looks
// into the same directory once per article, and listing thousands of pages
// each time would make the search quadratic. Keyed by native directory path.
struct DirectoryListings {
    std::map<std::string, std::vector<DirectoryEntry>> byDirectory;
};
std::string nativePath(const std::string& windowsPath, DirectoryListings& listings);

// The Windows path with its separators mapped only: what nativePath
// returns whenever an entry exists there, so a caller may try it first and
// resolve only when it names nothing.
std::string directPath(const std::string& windowsPath);

// Opens for reading the file a Windows path names, as nativePath resolves
// it; -1 when it cannot be opened. A FIFO or device is opened without
// waiting for a writer, so the caller can refuse it.
int openForReading(const std::string& windowsPath);
// The same for a native path, taken as it stands.
int openNativeForReading(const std::string& nativePath);

#endif
