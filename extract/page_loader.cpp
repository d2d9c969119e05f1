#include "extract/page_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The number of "<" in the text, sixteen bytes at a time where the
// machine can.
size_t countTagStarts(const std::string& text) {
    size_t count = 0, i = 0;
#ifdef __SSE2__
    // Each lane counts down by one per "<" (a match compares as -1), for at
    // most 255 blocks before the lanes are summed.
    const __m128i open = _mm_set1_epi8('<'), zero = _mm_setzero_si128();
    while (i + 16 <= text.size()) {
        __m128i lanes = zero;
        for (int blocks = 0; blocks < 255 && i + 16 <= text.size(); ++blocks, i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, open));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < text.size(); ++i) count += text[i] == '<';
    return count;
}

// The whole page behind a descriptor from the platform layer (-1 when the
// page could not be opened).
std::string readPage(int fd) {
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

// Cuts the page at its first zero byte and refuses it when it nests too
// deeply to be held as a tree.
void makeTextToParse(std::string& page) {
    cutAtFirstZero(page);
    // Every element opens with a "<": a page with few of them needs no scan.
    bool mayNestTooDeep = page.size() > maximumOpenElements && countTagStarts(page) > maximumOpenElements;
    if (mayNestTooDeep && deepestNesting(page, maximumOpenElements) > maximumOpenElements) {
        throw MessageFailure(messages::outOfMemory);
    }
}

}  // namespace

std::string loadPage(const std::string& path) { return readPage(openForReading(path)); }

void cutAtFirstZero(std::string& page) {
    size_t zero = page.find('\0');
    if (zero != std::string::npos) page.resize(zero);
}

std::string loadPageText(const std::string& path) {
    std::string text = loadPage(path);
    makeTextToParse(text);
    return text;
}

std::string loadNativePageText(const std::string& nativePath) {
    std::string text = readPage(openNativeForReading(nativePath));
    makeTextToParse(text);
    return text;
}
