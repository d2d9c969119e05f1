#ifndef ROZOVURAR_PLATFORM_PAGE_FILE_H
#define ROZOVURAR_PLATFORM_PAGE_FILE_H

#include <string>

// Page sizes are signed 32-bit byte counts: 2 GiB or more does not fit.
constexpr long long largestPageSize = 2147483647LL;

// A page ends at its first zero byte: nothing after it is ever parsed. The
// bytes after it matter only to a report of what is lost there, which
// keeps each run of zero bytes (holes of a sparse file included) shortened
// to this many, so that a file of zeros costs nothing to look through.
constexpr size_t longestZeroRunKept = 256;

// The bytes of the regular file a native path names, opened as it stands,
// as stored, up to its first zero byte or its end, read in blocks: nothing
// past that byte is read, unless `afterZero` is given, which then receives
// the bytes after it (runs of zero bytes shortened as said above; empty
// when the page holds no zero byte). Fails with Failure(fileNotFound) when
// it cannot be opened as a regular file (missing, unreadable, a directory,
// a FIFO, a device: none of them is waited on) and with
// Failure(outOfMemory) when more than largestPageSize bytes come before the
// first zero byte or no buffer can be had.
std::string readNativePageFile(const std::string& nativePath, std::string* afterZero = nullptr);

#endif
