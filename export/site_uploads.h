#ifndef ROZOVURAR_EXPORT_SITE_UPLOADS_H
#define ROZOVURAR_EXPORT_SITE_UPLOADS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/media_library.h"
#include "platform/extract_files.h"

// A file of the extract's upload folder that a body or comment of an
// export made for a site points to.
struct UploadFile {
    // Its address on the site: the site's upload folder followed by its
    // path inside upload/ (see encodedUploadPath). One string for the
    // bodies, the attachment's URL and its guid: the importer replaces the
    // URL it fetched as plain bytes.
    std::string url;
    // Its path inside upload/ in UTF-8: as named on disk (NFC) when found,
    // else as the reference reads. An attachment's title.
    std::string path;
    bool found = false;
    NativePath native;        // found: where it lies
    LibraryJudgement judged;  // found: what the media library does with it
    // The first post, in file order, that points to it (body or comments),
    // as an index of the plan's posts; none when no post wrote it yet.
    static constexpr size_t noPost = static_cast<size_t>(-1);
    size_t firstPost = noPost;
    bool inBodies = false, inComments = false;  // what names it
};

// The upload files of one export, each found once, in the order the
// export first points to them. One file for every spelling that finds it.
struct SiteUploads {
    SiteUploads(ExtractFiles& files, std::string uploadFolder);
    ExtractFiles& files;  // the run's (see ExportPlan::files)
    std::string uploadFolder;  // the site's, ending in "/"
    std::vector<UploadFile> all;
    std::unordered_map<std::string, size_t> bySpelling;  // path inside upload as read -> index
    std::unordered_map<std::string, size_t> byUrl;
};

// The file a reference into upload names: `address` is the reference as a
// browser reads it (uploadReferencesOf's address: character references
// decoded, page bytes). Past the address's leading "./" and "../" and its
// "upload/" (any case, "\" as "/"), the rest is found as the check finds
// images (findLinkedFile: as written, less its "#" or "?" part, its %XX
// decoded; letter case and NFC/NFD as the platform resolves names), and
// only inside upload. Its index in `uploads.all`.
size_t uploadFileOf(SiteUploads& uploads, std::string_view address);

// A path in UTF-8 as an address spells it: every byte outside A-Z a-z 0-9
// - . _ ~ / as upper-case %XX. With `keepEscapes`, a "%" followed by two
// hexadecimal digits stays an escape (its digits in upper case).
std::string encodedUploadPath(std::string_view utf8Path, bool keepEscapes = false);

#endif
