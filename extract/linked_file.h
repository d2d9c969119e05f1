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
    NativePath foundPath;
    FileIdentity identity;
};

// How much of a relative link's own spelling is undone before it names a
// file (see readLinkPath).
enum class LinkReading {
    asWritten,
    cut,            // less its "#" or "?" part, from the first of them on
    cutAndDecoded,  // that with its %XX escapes decoded (see decodePercentEscapes)
};

// A relative link of the extract read by its letters alone, without a
// question to the file system: the one place that says what a link's "#"
// or "?" part, its %XX escapes, its "." and ".." and the case of its
// letters do to the name it stands for.
//   - `name`: the link read as `reading` says, its separators ("\" and "/"
//     both), "." and ".." as they stand, for the system to take (on Linux,
//     ".." after a symbolic link leads where the link does).
//   - `pageName`, when given: the names left once "." and ".." are taken
//     away, "/" between them, in lower case (Windows names pages so), so
//     that links naming one page by these rules get one name.
// False when a ".." would climb above where the link starts ("../x",
// "a/../../x"): nothing above the extract is read. `name` is set either
// way; `pageName` is then empty.
bool readLinkPath(std::string_view link, LinkReading reading, ExtractPath& name, std::string* pageName = nullptr);

// The regular file inside the extract that `link` names, tried in this
// order (see readLinkPath):
//   - nothing at all when the link climbs above the extract;
//   - the link as written, with the usual name resolution;
//   - the link less its "#" or "?" part;
//   - that with its %XX escapes decoded.
// Each name tried must stay inside the extract too; a decoded zero byte
// names nothing. Symbolic links are followed as far as the file they lead
// to lies inside the extract (see findExtractFile). The files of one
// extract are found with one `files`. `link` is page text, the href as
// written: it becomes an ExtractPath only once readLinkPath has read it.
LinkedFile findLinkedFile(ExtractFiles& files, const std::string& link);

// The native path of a file found by findLinkedFile for the same link (page
// text, as there: where the file was found by the link as written, the link
// is its path below the extract as it stands), in the extract whose native
// path is `extract` (ExtractFiles::native).
NativePath linkedFilePath(const NativePath& extract, const std::string& link, const LinkedFile& file);

// Whether a relative path ("/" and "\" both separate) would at some point
// climb above where it starts through ".." components (see readLinkPath).
bool climbsAbove(std::string_view path);

// `name` with every "%" followed by two hexadecimal digits (either case)
// replaced by that byte, in one left-to-right pass ("%2541" gives "%41");
// any other "%" stays. False when the name holds no such escape.
bool decodePercentEscapes(std::string_view name, std::string& decoded);

// Whether an href names a file by a path relative to its page: no scheme,
// no site root, not a place in the page itself.
bool isRelativeHref(std::string_view href);

// A relative link as the name of the page it stands for: its page name
// (see readLinkPath) less its "#" or "?" part and with its %XX decoded. Empty
// when it climbs above the extract.
std::string pageNameOf(std::string_view link);

// The name (see pageNameOf) of the page a relative `href` points to from
// the page whose link, relative to the extract, is `pageLink`.
std::string pageNameFrom(std::string_view pageLink, std::string_view href);

#endif
