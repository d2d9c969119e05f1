#include "extract/page_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "platform/failure.h"
#include "platform/paths.h"

namespace {

struct OpenFile {
    int fd;
    ~OpenFile() { close(fd); }
};

// Page sizes are signed 32-bit byte counts: 2 GiB or more does not fit.
constexpr int64_t maximumPageSize = INT32_MAX;

// The whole page behind a descriptor from the platform layer (-1 when the
// page could not be opened).
std::string readPage(int fd) {
    if (fd < 0) throw Failure(FailureKind::fileNotFound);
    const OpenFile file{fd};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw Failure(FailureKind::fileNotFound);
    int64_t size = static_cast<int64_t>(info.st_size);
    if (size < 0 || size > maximumPageSize) throw Failure(FailureKind::outOfMemory);

    std::string page;
    try {
        page.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw Failure(FailureKind::outOfMemory);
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

}  // namespace

std::string loadPage(const std::string& path) { return readPage(openForReading(path)); }

void cutAtFirstZero(std::string& page) {
    size_t zero = page.find('\0');
    if (zero != std::string::npos) page.resize(zero);
}

std::string loadPageText(const std::string& path) {
    std::string text = loadPage(path);
    cutAtFirstZero(text);
    return text;
}

std::string loadNativePageText(const std::string& nativePath) {
    std::string text = readPage(openNativeForReading(nativePath));
    cutAtFirstZero(text);
    return text;
}
