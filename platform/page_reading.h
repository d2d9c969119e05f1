#ifndef ROZOVURAR_PLATFORM_PAGE_READING_H
#define ROZOVURAR_PLATFORM_PAGE_READING_H

// What each system's file functions give the shared reading of a page
// (page_reading.cpp). Not for use outside this folder.

#include <cstddef>
#include <cstdint>
#include <string>

// A page file open for reading.
class OpenPageFile {
public:
    // Up to `most` bytes at the current position; 0 at the end (a read
    // error ends the page there, as the end would).
    virtual size_t read(char* into, size_t most) = 0;
    // Moves past a hole of a sparse file at the current position, if the
    // system tells where they are, but not past `most` bytes: the number
    // of bytes passed, all zeros.
    virtual uint64_t skipHole(uint64_t /*most*/) { return 0; }

protected:
    ~OpenPageFile() = default;
};

// Reads an open page as readNativePageFile says, never past `size`, its size
// when it was opened.
std::string readOpenPage(OpenPageFile& file, uint64_t size, std::string* afterZero);

#endif
