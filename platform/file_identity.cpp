#include "platform/file_identity.h"

#include <sys/stat.h>

bool identifyFile(const std::string& nativePath, FileIdentity& identity) {
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0) return false;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    return true;
}
