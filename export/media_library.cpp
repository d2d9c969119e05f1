#include "export/media_library.h"

#include "chars/ascii.h"

namespace {

// wp_get_mime_types less swf and exe (get_allowed_mime_types), keyed by
// the extensions of each entry in its order: wp_check_filetype takes the
// first entry whose extension ends the name.
struct MimeType {
    std::string_view extensions;  // '|' between them
    std::string_view type;
};
constexpr MimeType allowedTypes[] = {
    {"jpg|jpeg|jpe", "image/jpeg"},
    {"gif", "image/gif"},
    {"png", "image/png"},
    {"bmp", "image/bmp"},
    {"tiff|tif", "image/tiff"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"heic", "image/heic"},
    {"asf|asx", "video/x-ms-asf"},
    {"wmv", "video/x-ms-wmv"},
    {"wmx", "video/x-ms-wmx"},
    {"wm", "video/x-ms-wm"},
    {"avi", "video/avi"},
    {"divx", "video/divx"},
    {"flv", "video/x-flv"},
    {"mov|qt", "video/quicktime"},
    {"mpeg|mpg|mpe", "video/mpeg"},
    {"mp4|m4v", "video/mp4"},
    {"ogv", "video/ogg"},
    {"webm", "video/webm"},
    {"mkv", "video/x-matroska"},
    {"3gp|3gpp", "video/3gpp"},
    {"3g2|3gp2", "video/3gpp2"},
    {"txt|asc|c|cc|h|srt", "text/plain"},
    {"csv", "text/csv"},
    {"tsv", "text/tab-separated-values"},
    {"ics", "text/calendar"},
    {"rtx", "text/richtext"},
    {"css", "text/css"},
    {"htm|html", "text/html"},
    {"vtt", "text/vtt"},
    {"dfxp", "application/ttaf+xml"},
    {"mp3|m4a|m4b", "audio/mpeg"},
    {"aac", "audio/aac"},
    {"ra|ram", "audio/x-realaudio"},
    {"wav", "audio/wav"},
    {"ogg|oga", "audio/ogg"},
    {"flac", "audio/flac"},
    {"mid|midi", "audio/midi"},
    {"wma", "audio/x-ms-wma"},
    {"wax", "audio/x-ms-wax"},
    {"mka", "audio/x-matroska"},
    {"rtf", "application/rtf"},
    {"js", "application/javascript"},
    {"pdf", "application/pdf"},
    {"class", "application/java"},
    {"tar", "application/x-tar"},
    {"zip", "application/zip"},
    {"gz|gzip", "application/x-gzip"},
    {"rar", "application/rar"},
    {"7z", "application/x-7z-compressed"},
    {"psd", "application/octet-stream"},
    {"xcf", "application/octet-stream"},
    {"doc", "application/msword"},
    {"pot|pps|ppt", "application/vnd.ms-powerpoint"},
    {"wri", "application/vnd.ms-write"},
    {"xla|xls|xlt|xlw", "application/vnd.ms-excel"},
    {"mdb", "application/vnd.ms-access"},
    {"mpp", "application/vnd.ms-project"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"docm", "application/vnd.ms-word.document.macroEnabled.12"},
    {"dotx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template"},
    {"dotm", "application/vnd.ms-word.template.macroEnabled.12"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"xlsm", "application/vnd.ms-excel.sheet.macroEnabled.12"},
    {"xlsb", "application/vnd.ms-excel.sheet.binary.macroEnabled.12"},
    {"xltx", "application/vnd.openxmlformats-officedocument.spreadsheetml.template"},
    {"xltm", "application/vnd.ms-excel.template.macroEnabled.12"},
    {"xlam", "application/vnd.ms-excel.addin.macroEnabled.12"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"pptm", "application/vnd.ms-powerpoint.presentation.macroEnabled.12"},
    {"ppsx", "application/vnd.openxmlformats-officedocument.presentationml.slideshow"},
    {"ppsm", "application/vnd.ms-powerpoint.slideshow.macroEnabled.12"},
    {"potx", "application/vnd.openxmlformats-officedocument.presentationml.template"},
    {"potm", "application/vnd.ms-powerpoint.template.macroEnabled.12"},
    {"ppam", "application/vnd.ms-powerpoint.addin.macroEnabled.12"},
    {"sldx", "application/vnd.openxmlformats-officedocument.presentationml.slide"},
    {"sldm", "application/vnd.ms-powerpoint.slide.macroEnabled.12"},
    {"onetoc|onetoc2|onetmp|onepkg", "application/onenote"},
    {"oxps", "application/oxps"},
    {"xps", "application/vnd.ms-xpsdocument"},
    {"odt", "application/vnd.oasis.opendocument.text"},
    {"odp", "application/vnd.oasis.opendocument.presentation"},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
    {"odg", "application/vnd.oasis.opendocument.graphics"},
    {"odc", "application/vnd.oasis.opendocument.chart"},
    {"odb", "application/vnd.oasis.opendocument.database"},
    {"odf", "application/vnd.oasis.opendocument.formula"},
    {"wp|wpd", "application/wordperfect"},
    {"key", "application/vnd.apple.keynote"},
    {"numbers", "application/vnd.apple.numbers"},
    {"pages", "application/vnd.apple.pages"},
};

// wp_check_filetype: the type of the first entry one of whose extensions,
// after a '.', ends the name (in any case); empty when none.
std::string_view typeOfName(std::string_view name) {
    for (const MimeType& entry : allowedTypes) {
        std::string_view extensions = entry.extensions;
        for (;;) {
            const size_t bar = extensions.find('|');
            const std::string_view extension = extensions.substr(0, bar);
            if (name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
                equalsIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension)) {
                return entry.type;
            }
            if (bar == std::string_view::npos) break;
            extensions.remove_prefix(bar + 1);
        }
    }
    return {};
}

bool startsWith(std::string_view head, std::string_view signature) { return head.substr(0, signature.size()) == signature; }

// What exif_imagetype (image_type_to_mime_type) reads from a file's start,
// as wp_get_image_mime asks it; empty when it reads no image. Only the
// types WordPress renames to are told apart; any other image it knows is
// "other".
std::string_view imageMimeOf(std::string_view head) {
    using namespace std::string_view_literals;
    if (startsWith(head, "\xFF\xD8\xFF"sv)) return "image/jpeg";
    if (startsWith(head, "\x89PNG\r\n\x1A\n"sv)) return "image/png";
    if (startsWith(head, "GIF"sv)) return "image/gif";
    if (startsWith(head, "BM"sv)) return "image/bmp";
    if (startsWith(head, "II\x2A\x00"sv) || startsWith(head, "MM\x00\x2A"sv)) return "image/tiff";
    if (startsWith(head, "RIFF"sv) && head.size() >= 12 && head.substr(8, 4) == "WEBP") return "image/webp";
    // ico, psd, swf, jpeg 2000, iff: an image to exif, a type WordPress
    // does not rename to.
    if (startsWith(head, "\x00\x00\x01\x00"sv) || startsWith(head, "8BPS"sv) || startsWith(head, "FWS"sv) ||
        startsWith(head, "CWS"sv) || startsWith(head, "ZWS"sv) || startsWith(head, "\xFF\x4F\xFF\x51"sv) ||
        startsWith(head, "\x00\x00\x00\x0CjP  "sv) || startsWith(head, "FORM"sv)) {
        return "other";
    }
    return {};
}

// wp_check_filetype_and_ext's renaming: the extension of an image type.
std::string_view extensionOfImage(std::string_view mime) {
    if (mime == "image/jpeg") return "jpg";
    if (mime == "image/png") return "png";
    if (mime == "image/gif") return "gif";
    if (mime == "image/bmp") return "bmp";
    if (mime == "image/tiff") return "tif";
    if (mime == "image/webp") return "webp";
    return {};
}

bool isImageType(std::string_view type) { return type.substr(0, 6) == "image/"; }

}  // namespace

LibraryJudgement judgeLibraryFile(std::string_view name, uint64_t size, std::string_view head) {
    LibraryJudgement judged;
    if (size == 0) {
        judged.entry = LibraryEntry::empty;
        return judged;
    }
    // pathinfo's extension: what follows the last '.', none when empty.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        judged.entry = LibraryEntry::noExtension;
        return judged;
    }
    const std::string_view type = typeOfName(name);
    if (type.empty()) {
        judged.entry = LibraryEntry::refusedType;
        return judged;
    }
    if (!isImageType(type)) {
        judged.entry = LibraryEntry::byContent;
        return judged;
    }
    judged.image = true;
    const std::string_view real = imageMimeOf(head);
    if (real == type) {
        judged.entry = LibraryEntry::accepted;
    } else if (const std::string_view extension = extensionOfImage(real); !extension.empty()) {
        // Renamed to the type the signature names, which is allowed.
        judged.entry = LibraryEntry::accepted;
        judged.renamedTo = extension;
    } else if (!real.empty() || type == "image/heic") {
        // An image exif reads as a type WordPress keeps no extension for
        // (ico, psd), or one it cannot read (heic): fileinfo decides.
        judged.entry = LibraryEntry::byContent;
    } else {
        // No signature of any image: fileinfo then finds text or data,
        // never the image type the extension names.
        judged.entry = LibraryEntry::notAnImage;
        judged.image = false;
    }
    return judged;
}
