#ifndef ROZOVURAR_PLATFORM_FILE_IDENTITY_H
#define ROZOVURAR_PLATFORM_FILE_IDENTITY_H

#include <string>

#include "platform/paths.h"

// Which file a path names, symbolic links followed: the device and inode on
// Linux, the volume serial number and file index on Windows.
struct FileIdentity {
    unsigned long long volume = 0;
    unsigned long long index = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The file a path names as the user gave it, read by the system's own rules
// (on Windows, letter case, trailing dots and short aliases included): the
// export file. False when nothing can be found at the path.
bool identifyFile(const std::string& path, FileIdentity& identity);
// The same for a Windows path, as nativePath resolves it.
bool identifyWindowsFile(const std::string& windowsPath, FileIdentity& identity);

// The regular file a Windows path names (symbolic links followed), resolved
// as nativePath resolves it, with the listings kept in `listings`: its
// native path and identity. False when the path names nothing, or something
// else (a directory, a FIFO, a device, on Windows anything that is not a
// disk file).
bool findRegularFile(const std::string& windowsPath, DirectoryListings& listings, std::string& nativePath,
                     FileIdentity& identity);

#endif
