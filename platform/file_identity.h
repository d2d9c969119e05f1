#ifndef ROZOVURAR_PLATFORM_FILE_IDENTITY_H
#define ROZOVURAR_PLATFORM_FILE_IDENTITY_H

#include <string>

#include "platform/paths.h"

// Which file a native path names, symbolic links followed.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
};

// False when nothing can be found at the path.
bool identifyFile(const std::string& nativePath, FileIdentity& identity);
// The same for a Windows path, as nativePath resolves it.
bool identifyWindowsFile(const std::string& windowsPath, FileIdentity& identity);

// The regular file a Windows path names (symbolic links followed), resolved
// as openForReading resolves it, with the listings kept in `listings`: its
// native path and identity. False when the path names nothing, or something
// else (a directory, a FIFO, a device).
bool findRegularFile(const std::string& windowsPath, DirectoryListings& listings, std::string& nativePath,
                     FileIdentity& identity);

#endif
