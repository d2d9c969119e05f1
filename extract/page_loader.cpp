#include "extract/page_loader.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "driver/message_failure.h"
#include "extract/nesting_guard.h"
#include "platform/paths.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Page sizes are signed 32-bit byte counts: 2 GiB or more does not fit.
constexpr int64_t maximumPageSize = INT32_MAX;

// The number of "<" in the text, eight bytes at a time.
size_t countTagStarts(const std::string& text) {
    const uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
    size_t count = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        uint64_t x = word ^ (ones * '<');
        // High bit set exactly in the bytes of x that are zero.
        uint64_t zeros = ~(((x & ~high) + ~high) | x | ~high);
        count += static_cast<size_t>(((zeros >> 7) * ones) >> 56);
    }
    for (; i < text.size(); ++i) count += text[i] == '<';
    return count;
}

}  // namespace

std::string loadPage(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(nativePath(path).c_str(), "rb"));
    if (!file) throw MessageFailure(messages::fileNotFound);
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw MessageFailure(messages::fileNotFound);
    }
    int64_t size = static_cast<int64_t>(info.st_size);
    if (size < 0 || size > maximumPageSize) throw MessageFailure(messages::outOfMemory);

    std::string page;
    try {
        page.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw MessageFailure(messages::outOfMemory);
    }
    size_t got = size == 0 ? 0 : std::fread(&page[0], 1, page.size(), file.get());
    page.resize(got);
    return page;
}

void cutAtFirstZero(std::string& page) {
    size_t zero = page.find('\0');
    if (zero != std::string::npos) page.resize(zero);
}

std::string loadPageText(const std::string& path) {
    std::string text = loadPage(path);
    cutAtFirstZero(text);
    // Every element opens with a "<": a page with few of them needs no scan.
    bool mayNestTooDeep = countTagStarts(text) > maximumOpenElements;
    if (mayNestTooDeep && deepestNesting(text, maximumOpenElements) > maximumOpenElements) {
        throw MessageFailure(messages::outOfMemory);
    }
    return text;
}
