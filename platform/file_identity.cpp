#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/paths.h"

bool identifyFile(const std::string& nativePath, FileIdentity& identity) {
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0) return false;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    return true;
}

bool identifyProgramFile(const std::string& programPath, FileIdentity& identity) {
    // Where the path as it stands names something, nativePath keeps it.
    return identifyFile(directPath(programPath), identity) || identifyFile(nativePath(programPath), identity);
}
