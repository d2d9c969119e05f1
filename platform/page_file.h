#ifndef ROZOVURAR_PLATFORM_PAGE_FILE_H
#define ROZOVURAR_PLATFORM_PAGE_FILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A page file open for reading, as stored (see loadPage, which decides how
// much of it is read).
class PageFile {
public:
    virtual ~PageFile() = default;
    // Its size when it was opened.
    virtual uint64_t size() const = 0;
    // Up to `most` bytes at the current position; 0 at the end (a read
    // error ends the page there, as the end would).
    virtual size_t read(char* into, size_t most) = 0;
    // Moves past a hole of a sparse file at the current position, if the
    // system tells where they are, but not past `most` bytes: the number
    // of bytes passed, all zeros.
    virtual uint64_t skipHole(uint64_t /*most*/) { return 0; }
};

// The regular file a native path names, opened as it stands. Fails with
// Failure(fileNotFound) when it cannot be opened as a regular file
// (missing, unreadable, a directory, a FIFO, a device: none of them is
// waited on).
std::unique_ptr<PageFile> openNativePageFile(const std::string& nativePath);

#endif
