#include "platform/text_file.h"

#include <cstring>

// A run that fails half-way puts nothing in place.
TextFile::~TextFile() {
    if (file_.stream) abandonReplacement(file_);
}

bool TextFile::open(const std::string& path) {
    // An empty name names no file, not one beside the current directory.
    if (path.empty() || file_.stream || !openReplacement(path, file_)) return false;
    // Writers hand over large pieces: each goes out in one write, not
    // split around a small buffer of the library's.
    std::setvbuf(file_.stream, nullptr, _IONBF, 0);
    return true;
}

void TextFile::appendInFileForm(std::string& out, std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        out.append(text.data() + start, end - start);
        if (!found) break;
        out.append(lineEnd.data(), lineEnd.size());
        start = end + 1;
    }
}

void TextFile::writeRaw(const char* bytes, size_t size) {
    if (!file_.stream || failed_ || size == 0) return;
    if (std::fwrite(bytes, 1, size, file_.stream) != size) failed_ = true;
}

bool TextFile::close() {
    if (!file_.stream) return !failed_;
    if (failed_) {
        abandonReplacement(file_);
    } else if (!commitReplacement(file_)) {
        failed_ = true;
    }
    return !failed_;
}
