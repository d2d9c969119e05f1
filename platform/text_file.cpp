#include "platform/text_file.h"

#include <cstring>

namespace {
constexpr size_t bufferSize = 1 << 16;
}

// A run that fails half-way leaves the file as far as it was written.
TextFile::~TextFile() { close(); }

bool TextFile::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    buffer_.reserve(bufferSize + 1024);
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
    if (!file_ || failed_) return;
    if (size < bufferSize) {
        buffer_.append(bytes, size);
        if (buffer_.size() >= bufferSize) flushBuffer();
        return;
    }
    // A long write goes to the file without a copy into the buffer.
    flushBuffer();
    if (!failed_ && std::fwrite(bytes, 1, size, file_) != size) failed_ = true;
}

void TextFile::flushBuffer() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
        failed_ = true;
    }
    buffer_.clear();
}

bool TextFile::close() {
    if (!file_) return !failed_;
    if (!failed_) flushBuffer();
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
