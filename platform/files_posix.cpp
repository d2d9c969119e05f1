// The file functions on Linux and other POSIX systems but the export
// file's (export_file_posix.cpp).
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "chars/work_counters.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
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
#ifdef __EMSCRIPTEN__
    // Node's file layer ignores O_NONBLOCK: opening a FIFO would wait for
    // a writer for ever, so what is not a regular file is refused unopened.
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
#endif
    // A FIFO or device is opened without waiting for a writer, so that it
    // can be refused.
    return open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

class PosixPageFile : public PageFile {
public:
    PosixPageFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~PosixPageFile() override { close(fd_); }
    PosixPageFile(const PosixPageFile&) = delete;
    PosixPageFile& operator=(const PosixPageFile&) = delete;

    uint64_t size() const override { return size_; }

    size_t read(char* into, size_t most) override {
        for (;;) {
            const ssize_t count = ::read(fd_, into, most);
            if (count < 0 && errno == EINTR) continue;
            return count < 0 ? 0 : static_cast<size_t>(count);
        }
    }

    uint64_t skipHole(uint64_t most) override {
#ifdef SEEK_DATA
        const off_t here = lseek(fd_, 0, SEEK_CUR);
        if (here < 0) return 0;
        off_t data = lseek(fd_, here, SEEK_DATA);
        if (data < 0) {
            // No data up to the end: a hole, unless the call is not supported.
            if (errno != ENXIO) return 0;
            data = here + static_cast<off_t>(most);
        }
        const uint64_t skipped = std::min<uint64_t>(static_cast<uint64_t>(data - here), most);
        lseek(fd_, here + static_cast<off_t>(skipped), SEEK_SET);
        return skipped;
#else
        static_cast<void>(most);
        return 0;
#endif
    }

private:
    int fd_;
    uint64_t size_;
};

}  // namespace

bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries) {
    ++workCounters.directoriesListed;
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

const size_t longestOpenablePath = PATH_MAX - 1;

bool namesEntryAsItStands(const std::string& direct) { return entryExists(direct); }

std::string resolutionStart(const std::string& direct, size_t& rest) {
    rest = 0;
    return direct[0] == '/' ? "/" : "";
}

namespace {

const char* systemPath(const std::string& path) { return path.empty() ? "." : path.c_str(); }

// lstat on the path resolved so far, counted.
bool lookUp(Resolution& r, struct stat& info) {
    countQuestion(r);
    return lstat(systemPath(r.path), &info) == 0;
}

EntryKind kindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::directory;
    if (S_ISLNK(mode)) return EntryKind::link;
    if (S_ISREG(mode)) return EntryKind::file;
    return EntryKind::other;
}

// The real path of a native one, links followed; empty when it names
// nothing.
std::string realPathOf(const std::string& native) {
    char* real = realpath(systemPath(native), nullptr);
    if (!real) return std::string();
    std::string path = real;
    std::free(real);
    return path;
}

// The kernel takes ".." after a symbolic link from where the link leads:
// the path so far becomes its real path, every name in it a directory. It
// may lead anywhere now; examineFound checks where it ends.
bool followLinksSoFar(Resolution& r) {
    countQuestion(r);
    std::string real = realPathOf(r.path);
    if (real.empty()) return false;
    r.path = std::move(real);
    r.steps.clear();
    // "/a/b": a name after each "/", the path before it "/" or "/a".
    for (size_t at = 1; at < r.path.size();) {
        r.steps.push_back({at == 1 ? 1 : at - 1, EntryKind::directory});
        const size_t slash = r.path.find('/', at);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    r.mayClimb = true;
    return true;
}

}  // namespace

EntryKind takeExactName(Resolution& r, std::string_view name, DirectoryListings&) {
    return appendAndLookUp(r, name);
}

EntryKind kindOf(Resolution& r) {
    struct stat info;
    if (!lookUp(r, info)) return EntryKind::none;
    r.identity = identityOf(info);
    return kindOfMode(info.st_mode);
}

bool namesDirectory(Resolution& r) {
    countQuestion(r);
    struct stat info;
    return stat(systemPath(r.path), &info) == 0 && S_ISDIR(info.st_mode);
}

// The kernel's meaning: ".." after a directory only; after a real directory
// it takes back its name, after a link it goes to the parent of where the
// link leads.
bool takeParent(Resolution& r) {
    if (r.steps.empty()) {
        // Nothing to take back (the start, or ".." already): the kernel
        // takes it.
        if (!r.mayClimb || !appendName(r, "..")) return false;
        r.kind = EntryKind::directory;
        return true;
    }
    const EntryKind last = r.steps.back().kind;
    if (last == EntryKind::link) {
        if (!namesDirectory(r) || !followLinksSoFar(r)) return false;
        // At the root, ".." is the root.
        if (r.steps.empty()) return true;
    } else if (last != EntryKind::directory) {
        return false;
    }
    r.path.resize(r.steps.back().sizeBefore);
    r.steps.pop_back();
    r.kind = EntryKind::directory;
    return true;
}

// Every component before the one that named nothing exists, so the path as
// it stands names nothing either.
std::string unresolvedPath(const std::string& direct) { return direct; }

namespace {

// Whether a real path lies in (or is) the real directory `root`.
bool liesWithin(const std::string& real, const std::string& root) {
    if (root == "/") return true;
    return real.compare(0, root.size(), root) == 0 && (real.size() == root.size() || real[root.size()] == '/');
}

}  // namespace

// Where the path leads is plain unless a link was taken on the way: then
// the file's real path must lie in the extract's real path, found once.
ExtractEntry examineFound(ExtractFiles& files, Resolution& r, bool directory, FileIdentity& identity) {
    EntryKind kind = r.kind;
    if (kind == EntryKind::link) {
        countQuestion(r);
        struct stat info;
        if (stat(systemPath(r.path), &info) != 0) return ExtractEntry::none;
        r.identity = identityOf(info);
        kind = kindOfMode(info.st_mode);
    }
    if (kind != (directory ? EntryKind::directory : EntryKind::file)) return ExtractEntry::none;
    identity = r.identity;
    if (!r.passedLink) return ExtractEntry::found;
    if (!files.realKnown) {
        files.real = realPathOf(files.native.text);
        files.realKnown = true;
    }
    countQuestion(r);
    const std::string real = realPathOf(r.path);
    if (real.empty() || files.real.empty()) return ExtractEntry::none;
    return liesWithin(real, files.real) ? ExtractEntry::found : ExtractEntry::outside;
}

std::string realPathForDisplay(const std::string& native) { return realPathOf(native); }

bool identifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    identity = identityOf(info);
    return true;
}

std::unique_ptr<PageFile> openNativePageFile(const std::string& nativePath) {
    const int fd = openForReading(nativePath);
    if (fd < 0) throw Failure(FailureKind::fileNotFound);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        throw Failure(FailureKind::fileNotFound);
    }
    try {
        return std::make_unique<PosixPageFile>(fd, static_cast<uint64_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        close(fd);
        throw Failure(FailureKind::outOfMemory);
    }
}
