#include "export/site_uploads.h"

#include <memory>

#include "chars/ascii.h"
#include "chars/nfc.h"
#include "chars/windows1252.h"
#include "extract/extract_layout.h"
#include "extract/linked_file.h"
#include "platform/failure.h"
#include "platform/page_file.h"
#include "platform/paths.h"

namespace {

bool safeInAddress(char c) {
    return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

// A browser drops an address's tabs and line ends, the spaces and controls
// at its ends, and reads "\" as "/".
std::string addressAsRead(std::string_view address) {
    std::string read;
    for (char c : address) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        read += c == '\\' ? '/' : c;
    }
    size_t start = 0;
    while (start < read.size() && static_cast<unsigned char>(read[start]) <= 0x20) ++start;
    while (read.size() > start && static_cast<unsigned char>(read.back()) <= 0x20) read.pop_back();
    return read.substr(start);
}

// What follows the upload folder in an address that goes into it, past
// its "./" and "../".
std::string pathInsideUpload(const std::string& address) {
    size_t at = 0;
    for (;;) {
        const size_t end = address.find('/', at);
        if (end == std::string::npos) return std::string();
        const std::string_view name = std::string_view(address).substr(at, end - at);
        at = end + 1;
        if (name != "." && name != "..") return address.substr(at);
    }
}

// A name as stored on disk in UTF-8: composed when it is UTF-8; any other
// name keeps its bytes, which an upload by FTP keeps too.
std::string diskNameInUtf8(const std::string& bytes) {
    std::string composed;
    return composeUtf8(bytes, composed) ? composed : bytes;
}

void judge(UploadFile& file) {
    std::string head;
    uint64_t size = 0;
    try {
        const std::unique_ptr<PageFile> opened = openNativePageFile(file.native.text);
        size = opened->size();
        head.resize(libraryHeadBytes);
        size_t got = 0;
        while (got < head.size()) {
            const size_t read = opened->read(&head[got], head.size() - got);
            if (read == 0) break;
            got += read;
        }
        head.resize(got);
    } catch (const Failure&) {
        // Gone or unreadable since it was found: nothing to fetch either.
        file.found = false;
        return;
    }
    const size_t slash = file.path.rfind('/');
    file.judged = judgeLibraryFile(slash == std::string::npos ? file.path : file.path.substr(slash + 1), size, head);
}

}  // namespace

SiteUploads::SiteUploads(ExtractFiles& extract, std::string folder)
    : files(extract), uploadFolder(std::move(folder)) {}

std::string encodedUploadPath(std::string_view utf8Path, bool keepEscapes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (size_t i = 0; i < utf8Path.size(); ++i) {
        const char c = utf8Path[i];
        if (safeInAddress(c)) {
            encoded += c;
        } else if (keepEscapes && c == '%' && i + 2 < utf8Path.size() && hexDigitValue(utf8Path[i + 1]) >= 0 &&
                   hexDigitValue(utf8Path[i + 2]) >= 0) {
            encoded += '%';
            encoded += hex[hexDigitValue(utf8Path[i + 1])];
            encoded += hex[hexDigitValue(utf8Path[i + 2])];
            i += 2;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        }
    }
    return encoded;
}

size_t uploadFileOf(SiteUploads& uploads, std::string_view address) {
    const std::string spelling = pathInsideUpload(addressAsRead(address));
    const auto known = uploads.bySpelling.find(spelling);
    if (known != uploads.bySpelling.end()) return known->second;

    UploadFile file;
    const std::string name = std::string(uploadFolder) + "/" + spelling;
    const LinkedFile linked = spelling.empty() ? LinkedFile() : findLinkedFile(uploads.files, name);
    if (linked.found) {
        file.native = linkedFilePath(uploads.files.native, name, linked);
        // Its path below the extract as the disk names it; only a file
        // inside upload counts.
        const std::string below = pathFoundBelow(file.native, uploads.files.native).text;
        const size_t slash = below.find('/');
        if (slash != std::string::npos && equalsIgnoringAsciiCase(below.substr(0, slash), uploadFolder) &&
            !climbsAbove(spelling)) {
            file.found = true;
            file.path = diskNameInUtf8(below.substr(slash + 1));
            file.url = uploads.uploadFolder + encodedUploadPath(file.path);
            judge(file);
        }
    }
    if (!file.found) {
        // Its name as read, less what a browser does not send, its escapes
        // kept as they are.
        file.path = windows1252ToUtf8(spelling.substr(0, spelling.find_first_of("#?")));
        file.url = uploads.uploadFolder + encodedUploadPath(file.path, true);
        file.native = NativePath();
    }
    const auto same = uploads.byUrl.find(file.url);
    size_t index = uploads.all.size();
    if (same != uploads.byUrl.end()) {
        index = same->second;
    } else {
        uploads.byUrl.emplace(file.url, index);
        uploads.all.push_back(std::move(file));
    }
    uploads.bySpelling.emplace(spelling, index);
    return index;
}
