#include "extract/page_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "driver/message_failure.h"
#include "extract/nesting_guard.h"
#include "platform/paths.h"

namespace {

struct OpenFile {
    int fd;
    ~OpenFile() { close(fd); }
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
    const int fd = openForReading(path);
    if (fd < 0) throw MessageFailure(messages::fileNotFound);
    const OpenFile file{fd};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw MessageFailure(messages::fileNotFound);
    int64_t size = static_cast<int64_t>(info.st_size);
    if (size < 0 || size > maximumPageSize) throw MessageFailure(messages::outOfMemory);

    std::string page;
    try {
        page.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw MessageFailure(messages::outOfMemory);
    }
    // What the file holds up to the size it had when opened.
    size_t got = 0;
    while (got < page.size()) {
        ssize_t count = read(fd, &page[got], page.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        got += static_cast<size_t>(count);
    }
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
