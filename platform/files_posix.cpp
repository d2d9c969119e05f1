// The file functions on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/directory.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/page_file.h"
#include "platform/paths.h"

const char nativeSeparator = '/';

namespace {

bool entryExists(const std::string& nativePath) {
    struct stat info;
    return lstat(nativePath.c_str(), &info) == 0;
}

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

int openForReading(const std::string& nativePath) {
    // A FIFO or device is opened without waiting for a writer, so that it
    // can be refused.
    return open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

struct OpenFile {
    int fd;
    ~OpenFile() { close(fd); }
};

std::string readOpenFile(int fd) {
    if (fd < 0) throw Failure(FailureKind::fileNotFound);
    const OpenFile file{fd};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw Failure(FailureKind::fileNotFound);
    const long long size = static_cast<long long>(info.st_size);
    if (size < 0 || size > largestPageSize) throw Failure(FailureKind::outOfMemory);

    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw Failure(FailureKind::outOfMemory);
    }
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = read(fd, &bytes[got], bytes.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        got += static_cast<size_t>(count);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries) {
    DIR* dir = opendir(nativeDirectory.empty() ? "." : nativeDirectory.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        std::string bytes = entry->d_name;
        entries.push_back({bytes, windowsName(bytes)});
    }
    closedir(dir);
    return true;
}

bool namesEntryAsItStands(const std::string& direct) { return entryExists(direct); }

std::string resolutionStart(const std::string& direct, size_t& rest) {
    rest = 0;
    return direct[0] == '/' ? "/" : "";
}

bool hasEntryNamedExactly(const std::string& directory, const std::string& name, DirectoryListings&) {
    return entryExists(joinNative(directory, name));
}

// The kernel takes "." and ".." itself, after a directory only.
bool stepThroughDots(std::string& resolved, size_t, const std::string& component) {
    resolved = joinNative(resolved, component);
    return true;
}

// Every component before the one that named nothing exists, so the path as
// it stands names nothing either.
std::string unresolvedPath(const std::string& direct) { return direct; }

std::FILE* createFileForWriting(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

bool identifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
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
    if (stat(native.c_str(), &info) != 0) {
        native = nativePath(windowsPath, listings);
        if (stat(native.c_str(), &info) != 0) return false;
    }
    if (!S_ISREG(info.st_mode)) return false;
    identity = identityOf(info);
    return true;
}

std::string readWholeFile(const std::string& windowsPath) {
    int fd = openForReading(directPath(windowsPath));
    if (fd < 0) fd = openForReading(nativePath(windowsPath));
    return readOpenFile(fd);
}

std::string readWholeNativeFile(const std::string& nativePath) { return readOpenFile(openForReading(nativePath)); }
