#ifndef ROZOVURAR_EXTRACT_LINKED_FILE_H
#define ROZOVURAR_EXTRACT_LINKED_FILE_H

#include <string>
#include <string_view>

#include "platform/extract_files.h"

// The file a link of the extract names: the page an article's link names,
// or an image a page shows. Article pages are found once, before the
// export file is created, so that the export file can never become one of
// the names tried.
struct LinkedFile {
    bool found = false;  // false: the link names no file of the extract
    // Found only by dropping a "#" or "?" part or decoding %XX escapes.
    bool repaired = false;
    // A name tried would have climbed above the extract, and was not tried.
    bool climbs = false;
    // A name tried led out of the extract through a symbolic link, and
    // names nothing.
    bool outside = false;
    // The file found, to be opened as it stands; left empty in the usual
    // case, where the link as written names it directly, so that a large
    // blog does not hold a path per article (see linkedFilePath).
    std::string foundPath;
    FileIdentity identity;
};

// The regular file inside the extract that `link` names, tried in this
// order:
//   - nothing at all when the link climbs above the extract (see climbsAbove);
//   - the link as written, with the usual name resolution;
//   - the link less its "#" or "?" part (from the first of them on);
//   - the last name tried with its %XX escapes decoded.
// Each name tried must stay inside the extract too; a decoded zero byte
// names nothing. Symbolic links are followed as far as the file they lead
// to lies inside the extract (see findExtractFile). The files of one
// extract are found with one `files`.
LinkedFile findLinkedFile(ExtractFiles& files, const std::string& link);

// The native path of a file found by findLinkedFile for the same link, in
// the extract whose native path (ExtractFiles::native) is `extractNative`.
std::string linkedFilePath(const std::string& extractNative, const std::string& link, const LinkedFile& file);

// Whether a relative path ("/" and "\" both separate) would at some point
// climb above where it starts through ".." components: "../x", "a/../../x".
bool climbsAbove(std::string_view path);

// `name` with every "%" followed by two hexadecimal digits (either case)
// replaced by that byte, in one left-to-right pass ("%2541" gives "%41");
// any other "%" stays. False when the name holds no such escape.
bool decodePercentEscapes(std::string_view name, std::string& decoded);

// Whether an href names a file by a path relative to its page: no scheme,
// no site root, not a place in the page itself.
bool isRelativeHref(std::string_view href);

// A relative link as the name of the page it stands for: without its "#"
// or "?" part, its %XX decoded, "." and ".." taken away, "/" between names,
// in lower case (Windows names pages so). Empty when it climbs above the
// extract. Links that name one page by these rules get one name, without
// a question to the file system.
std::string pageNameOf(std::string_view link);

// The name (see pageNameOf) of the page a relative `href` points to from
// the page whose link, relative to the extract, is `pageLink`.
std::string pageNameFrom(std::string_view pageLink, std::string_view href);

#endif
