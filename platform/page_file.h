#ifndef ROZOVURAR_PLATFORM_PAGE_FILE_H
#define ROZOVURAR_PLATFORM_PAGE_FILE_H

#include <string>

// Page sizes are signed 32-bit byte counts: 2 GiB or more does not fit.
constexpr long long largestPageSize = 2147483647LL;

// Every byte of the regular file a Windows path names (resolved as
// nativePath resolves it), as stored, up to the size it had when opened.
// Fails with Failure(fileNotFound) when it cannot be opened as a regular
// file (missing, unreadable, a directory, a FIFO, a device: none of them is
// waited on) and with Failure(outOfMemory) when it is larger than
// largestPageSize or no buffer can be had.
std::string readWholeFile(const std::string& windowsPath);
// The same for a native path, opened as it stands.
std::string readWholeNativeFile(const std::string& nativePath);

#endif
