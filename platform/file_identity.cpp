/*
 * Turns a path into the device and inode of what it names, links followed by stat. The functions
 * for a Windows-style path try the path from directPath first and the path nativePath resolves
 * only when the first names nothing.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/paths.h"

namespace {

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

bool identifyFile(const std::string& nativePath, FileIdentity& identity) {
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0) return false;
    identity = identityOf(info);
    return true;
}

bool identifyWindowsFile(const std::string& windowsPath, FileIdentity& identity) {
    // Where the path as it stands names something, nativePath keeps it.
    return identifyFile(directPath(windowsPath), identity) || identifyFile(nativePath(windowsPath), identity);
}

bool findRegularFile(const std::string& windowsPath, DirectoryListings& listings, std::string& native,
                     FileIdentity& identity) {
    struct stat info;
    native = directPath(windowsPath);
    // When resolution also fails the function gives false, with `native` left holding the resolved
    // path.
    if (stat(native.c_str(), &info) != 0) {
        native = nativePath(windowsPath, listings);
        if (stat(native.c_str(), &info) != 0) return false;
    }
    // A directory or device gives false and leaves `identity` unchanged.
    if (!S_ISREG(info.st_mode)) return false;
    identity = identityOf(info);
    return true;
}
