#include "extract/page_loader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/failure.h"

namespace {

// Pages are read 64 KiB at a time: few reads, and at most one block read
// past a page's first zero byte when what follows is not wanted.
constexpr size_t blockSize = size_t{1} << 16;
// A page's buffer is sized from its file at once up to this much; a larger
// file may be mostly zeros (a sparse file), so the rest is reserved only
// once that much has been read without meeting one.
constexpr uint64_t mostReservedAtOnce = uint64_t{64} << 20;

// Appends `count` zero bytes to a run of `zeroRun` so far, the run cut to
// longestZeroRunKept.
void appendZeros(std::string& to, uint64_t count, uint64_t& zeroRun) {
    const uint64_t room = zeroRun < longestZeroRunKept ? longestZeroRunKept - zeroRun : 0;
    to.append(static_cast<size_t>(std::min(room, count)), '\0');
    zeroRun += count;
}

// Appends `count` bytes, each run of zero bytes cut to longestZeroRunKept;
// `zeroRun` carries the length of the run in progress from call to call.
void appendShortened(std::string& to, const char* bytes, size_t count, uint64_t& zeroRun) {
    size_t i = 0;
    while (i < count) {
        size_t end = i;
        if (bytes[i] != '\0') {
            const void* zero = std::memchr(bytes + i, '\0', count - i);
            end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : count;
            to.append(bytes + i, end - i);
            zeroRun = 0;
        } else {
            while (end < count && bytes[end] == '\0') ++end;
            appendZeros(to, end - i, zeroRun);
        }
        i = end;
    }
}

// The rest of a page after its first zero byte, from `position` up to
// `size`, no more than `most` bytes of it kept; `zeroRun` is the run of
// zeros in progress.
void readAfterZero(PageFile& file, uint64_t position, uint64_t size, uint64_t zeroRun, size_t most,
                   std::string& afterZero) {
    std::string block(blockSize, '\0');
    while (position < size && afterZero.size() < most) {
        const uint64_t hole = file.skipHole(size - position);
        if (hole > 0) {
            appendZeros(afterZero, hole, zeroRun);
            position += hole;
            continue;
        }
        const size_t count = file.read(&block[0], static_cast<size_t>(std::min<uint64_t>(blockSize, size - position)));
        if (count == 0) return;
        appendShortened(afterZero, block.data(), count, zeroRun);
        position += count;
    }
}

}  // namespace

std::string loadPage(PageFile& file, std::string* afterZero) {
    const uint64_t size = file.size();
    if (afterZero) afterZero->clear();
    std::string text;
    try {
        text.reserve(static_cast<size_t>(std::min(size, mostReservedAtOnce)));
        while (text.size() < size) {
            const size_t got = text.size();
            if (got == mostReservedAtOnce) {
                text.reserve(static_cast<size_t>(std::min<uint64_t>(size, largestPageSize + blockSize)));
            }
            const size_t wanted = static_cast<size_t>(std::min<uint64_t>(blockSize, size - got));
            text.resize(got + wanted);
            const size_t count = file.read(&text[got], wanted);
            text.resize(got + count);
            const void* zero = std::memchr(text.data() + got, '\0', count);
            const size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
            if (end > static_cast<uint64_t>(largestPageSize)) throw Failure(FailureKind::outOfMemory);
            if (zero) {
                if (afterZero) {
                    // The text, its zero byte and what is kept after it fit
                    // in one page's size: a report parses them together.
                    const size_t most = static_cast<size_t>(largestPageSize) - end - 1;
                    uint64_t zeroRun = 0;
                    appendShortened(*afterZero, text.data() + end + 1, text.size() - end - 1, zeroRun);
                    readAfterZero(file, text.size(), size, zeroRun, most, *afterZero);
                    if (afterZero->size() > most) afterZero->resize(most);
                }
                text.resize(end);
                return text;
            }
            if (count == 0) break;
        }
        return text;
    } catch (const std::bad_alloc&) {
        throw Failure(FailureKind::outOfMemory);
    }
}

std::string loadNativePage(const NativePath& native, std::string* afterZero) {
    return loadPage(*openNativePageFile(native.text), afterZero);
}
