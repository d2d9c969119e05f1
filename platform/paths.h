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
// whose Windows name equals the component's composed form (see windowsName:
// either name may be decomposed); failing that, the entry whose Windows name
// equals either ignoring ASCII letter case (the smallest Windows name in
// byte order when several do). "." and ".." are taken
// after a directory only, as each system takes them: on Linux ".." after a
// symbolic link goes to the parent of where the link leads, on Windows it
// takes back the last name of the path. Time is linear in the path's
// length: the path resolved so far never grows past what the system can
// open, and a "." costs nothing once it follows a known directory. A path
// that cannot be resolved, or only to one too long to open, comes back as
// one that opens nothing.
//
// Native paths are the system's names: on Linux the bytes as stored; on
// Windows absolute paths in UTF-8 (see chars/utf16.h), every name in them
// taken from a directory listing, so that Windows' own rewriting of names
// (letter case, trailing dots and spaces, short aliases, device names)
// never decides which file a link names.
std::string nativePath(const std::string& windowsPath);

// The extract directory as paths are joined to it: the command-line
// argument less one trailing backslash (a second one stays).
std::string extractDirectory(std::string argument);

// The extract directory (a Windows path) as native paths start with it:
// as typed, as resolved, and (Linux) as its real path, where a path found
// through a symbolic link and ".." goes on.
struct ExtractRoots {
    std::string direct;
    std::string resolved;
    std::string real;
};
ExtractRoots extractRoots(const std::string& directory);
// The part of a native path below the extract, with "/" between names, for
// a report; the whole path when it lies elsewhere.
std::string pathBelow(const std::string& nativePath, const ExtractRoots& roots);

// Directory listings kept for a series of resolutions during which the
// directories do not change: finding the pages of a whole extract looks
// into the same directory once per article, and listing thousands of pages
// each time would make the search quadratic. Keyed by native directory path.
struct DirectoryListings {
    std::map<std::string, std::vector<DirectoryEntry>> byDirectory;
};
std::string nativePath(const std::string& windowsPath, DirectoryListings& listings);

// The Windows path with its separators mapped to the native one only:
// where the path names an entry as it stands, nativePath gives exactly
// this, so a caller may compare with it.
std::string directPath(const std::string& windowsPath);

#endif
