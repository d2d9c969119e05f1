#ifndef ROZOVURAR_EXPORT_MEDIA_LIBRARY_H
#define ROZOVURAR_EXPORT_MEDIA_LIBRARY_H

#include <cstdint>
#include <string>
#include <string_view>

// What WordPress 6.1's importer does with a file it fetches for an
// attachment, judged from what every build can read: the file's name, its
// size and its first bytes. The importer runs as a single site's
// administrator, who lacks unfiltered_upload (so wp_check_filetype_and_ext
// decides) and has unfiltered_html (so htm, html and js stay allowed).
enum class LibraryEntry {
    accepted,     // an allowed image extension whose signature wp_get_image_mime reads
    byContent,    // an allowed type that fileinfo confirms from the content: not known here
    noExtension,  // the importer takes an extension from the web server's Content-Type
    refusedType,  // an extension WordPress does not allow (svg, exe, none known)
    notAnImage,   // an image's extension on a file with no image signature: refused
    empty,        // "Zero size file downloaded"
};

struct LibraryJudgement {
    LibraryEntry entry = LibraryEntry::refusedType;
    // The extension the library gives it when its signature names another
    // image type (a PNG named .jpg arrives as .png); empty when it keeps its own.
    std::string renamedTo;
    // It arrives with an image type: the importer then also replaces its
    // address less its extension in every body.
    bool image = false;
};

// The first bytes judgeLibraryFile needs.
constexpr size_t libraryHeadBytes = 12;

// `name` is the file's name (its last path segment; its extension is what
// follows the last '.', in any case), `size` its size, `head` its first
// bytes (up to libraryHeadBytes).
LibraryJudgement judgeLibraryFile(std::string_view name, uint64_t size, std::string_view head);

// Whether the library takes it in, as far as can be known here: accepted,
// or left to content WordPress reads and the server's Content-Type.
inline bool mayEnterLibrary(const LibraryJudgement& judged) {
    return judged.entry == LibraryEntry::accepted || judged.entry == LibraryEntry::byContent ||
           judged.entry == LibraryEntry::noExtension;
}

#endif
