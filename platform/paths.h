#ifndef ROZOVURAR_PLATFORM_PATHS_H
#define ROZOVURAR_PLATFORM_PATHS_H

#include <map>
#include <string>
#include <vector>

#include "platform/directory.h"

// The three kinds of path the program handles, each its own type so that a
// signature says which it takes. The functions of this file convert one
// into another; finding a file of the extract (extract_files.h) gives the
// NativePath of what an ExtractPath names.
//
// A Windows path in the form the user gave it (backslashes between names,
// forward slashes taken too, names in Windows-1252): the extract directory
// argument, or a path below the extract joined to it (see givenPathIn).
struct GivenPath {
    std::string text;
};
// A path below the extract, relative to it. A link of a page names one,
// "\\" or "/" between its names as the link writes them; a report shows
// one with "/" between names (see pathFoundBelow; shownPath shows a native
// path below the extract so).
struct ExtractPath {
    std::string text;
};
// A path the system opens (see nativePath).
struct NativePath {
    std::string text;
};
inline bool operator==(const NativePath& a, const NativePath& b) { return a.text == b.text; }
inline bool operator!=(const NativePath& a, const NativePath& b) { return a.text != b.text; }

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
NativePath nativePath(const GivenPath& windowsPath);

// The extract directory as paths are joined to it: the command-line
// argument less one trailing backslash (a second one stays).
GivenPath extractDirectory(const GivenPath& argument);

// The one join of the two Windows forms: `below` in `directory` (the
// extract directory as extractDirectory gives it), a backslash between.
GivenPath givenPathIn(const GivenPath& directory, const ExtractPath& below);
// `name`, one name of a directory below the extract, as a path below the
// extract: `name` alone in the extract itself (an empty `directory`).
ExtractPath extractPathIn(const ExtractPath& directory, const std::string& name);

// The extract directory (a Windows path) as native paths start with it:
// as typed, as resolved (`resolved`, what nativePath gives for it), and
// (Linux) as its real path, where a path found through a symbolic link and
// ".." goes on.
struct ExtractRoots {
    std::string direct;
    std::string resolved;
    std::string real;
};
ExtractRoots extractRoots(const GivenPath& directory, const NativePath& resolved);
// How a report shows a native path: the part below the extract, with "/"
// between names; the whole native path when it lies elsewhere.
std::string shownPath(const NativePath& native, const ExtractRoots& roots);

// The native path of `relative` with its separators mapped only, joined to
// the extract's native path: what findExtractFile gives when every name in
// it stands as written.
NativePath directPathIn(const NativePath& extract, const ExtractPath& relative);

// The part below the extract of a native path a find gave (see
// extract_files.h), with "/" between names, "\\" read as one too; empty
// when it does not start with `extract`, the native path finds start from.
ExtractPath pathFoundBelow(const NativePath& found, const NativePath& extract);

// Directory listings kept for a series of resolutions during which the
// directories do not change: finding the pages of a whole extract looks
// into the same directory once per article, and listing thousands of pages
// each time would make the search quadratic. Keyed by native directory path.
struct DirectoryListing {
    bool read = false;  // the directory could be read
    // Names equal but for ASCII case side by side, each group in the
    // order the system listed them, for lookups by name.
    std::vector<DirectoryEntry> entries;
    // Where each entry the system listed stands in `entries`, in the order
    // it listed them: a walk of the directory sees them as a fresh listing
    // would give them.
    std::vector<size_t> listingOrder;
};
struct DirectoryListings {
    std::map<std::string, DirectoryListing> byDirectory;
};
NativePath nativePath(const GivenPath& windowsPath, DirectoryListings& listings);

#endif
