#include "platform/text_file.h"

#include <cstring>

#include "platform/file_system.h"

// A run that fails half-way leaves the file as far as it was written.
TextFile::~TextFile() { close(); }

bool TextFile::open(const std::string& path) {
    file_ = createFileForWriting(path);
    if (!file_) return false;
    // Writers hand over large pieces: each goes out in one write, not
    // split around a small buffer of the library's.
    std::setvbuf(file_, nullptr, _IONBF, 0);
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
    if (!file_ || failed_ || size == 0) return;
    if (std::fwrite(bytes, 1, size, file_) != size) failed_ = true;
}

bool TextFile::close() {
    if (!file_) return !failed_;
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
