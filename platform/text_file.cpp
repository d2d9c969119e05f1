#include "platform/text_file.h"

#include <cstring>

TextFile::~TextFile() {
    if (file_) std::fclose(file_);
}

bool TextFile::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    return true;
}

void TextFile::write(const char* bytes, size_t size) {
    if (!file_ || failed_) return;
    size_t start = 0;
    while (start < size) {
        const void* found = std::memchr(bytes + start, '\n', size - start);
        size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
        if (end > start && std::fwrite(bytes + start, 1, end - start, file_) != end - start) {
            failed_ = true;
            return;
        }
        if (!found) break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2) {
            failed_ = true;
            return;
        }
        start = end + 1;
    }
}

bool TextFile::close() {
    if (!file_) return !failed_;
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
