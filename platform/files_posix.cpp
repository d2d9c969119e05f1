// The file functions on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
#include "platform/replacement_file.h"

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

// The export file: a temporary file beside its target, renamed over it.

namespace {

// How many links one name may pass through, as the kernel allows.
constexpr int mostLinksFollowed = 40;

// The temporary export file an interrupt removes, if any. Set and cleared
// only while the interrupts are held, so that the handler never sees half
// of a change, nor removes a name this run did not create.
std::string temporaryToRemove;
const char* volatile pendingTemporary = nullptr;

// Every signal whose default action ends a program and that may come from
// outside while it writes: Ctrl-C and Ctrl-\, kill, the terminal closed, a
// reader of the console gone, alarms and timers, the user's own signals, and
// the CPU time and file size limits (ulimit -t, ulimit -f).
const int interrupts[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM,
                          SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

sigset_t interruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int interrupt : interrupts) sigaddset(&set, interrupt);
    return set;
}

// Async-signal-safe calls only: the run ends as the signal would have
// ended it, less the temporary file.
void removeTemporaryAndEnd(int signal) {
    if (const char* path = pendingTemporary) unlink(path);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
void watchInterrupts() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    for (int interrupt : interrupts) {
        struct sigaction before;
        if (sigaction(interrupt, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndEnd;
        action.sa_mask = interruptSet();
        action.sa_flags = SA_RESTART;
        sigaction(interrupt, &action, nullptr);
    }
}

// The mask a hold puts back: holds are never nested.
sigset_t maskBeforeHold;

}  // namespace

void holdInterrupts() {
    const sigset_t set = interruptSet();
    sigprocmask(SIG_BLOCK, &set, &maskBeforeHold);
}

void releaseInterrupts() { sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr); }

void removeTemporary(ReplacementFile& file) {
    if (!file.temporaryPath.empty()) unlink(file.temporaryPath.c_str());
    pendingTemporary = nullptr;
    temporaryToRemove.clear();
    file.temporaryPath.clear();
}

namespace {

// The file `path` ends at once the links in its last component are
// followed (a link's directories are the system's to follow): what the
// rename replaces, in the same directory, so that the rename is atomic.
// `exists` false when nothing is there yet, as for a dangling link's
// target. False on a loop of links or a name that cannot be looked up.
bool followLinks(std::string path, std::string& target, struct stat& info, bool& exists) {
    for (int followed = 0; followed <= mostLinksFollowed; ++followed) {
        if (lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return false;
            exists = false;
            target = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            target = path;
            return true;
        }
        std::vector<char> link(PATH_MAX);
        const ssize_t size = readlink(path.c_str(), link.data(), link.size());
        if (size <= 0 || static_cast<size_t>(size) >= link.size()) return false;
        const std::string to(link.data(), static_cast<size_t>(size));
        const size_t slash = path.rfind('/');
        path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    return false;
}

// Not when its permission bits grant no one write access, whoever runs
// the program (root too): the user marked it read-only. Otherwise the
// rename needs only the directory's permission.
bool mayReplace(const struct stat& info) { return (info.st_mode & 0222) != 0; }

// Created with O_EXCL under the mode any new file gets (0666 less the
// umask), registered for the interrupt handler in the same held moment.
int createTemporary(const std::string& target, std::string& temporary) {
    watchInterrupts();
    const InterruptsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryNameIn(target.substr(0, target.rfind('/') + 1));
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporaryToRemove = temporary;
            pendingTemporary = temporaryToRemove.c_str();
            return fd;
        }
        if (errno != EEXIST) break;
    }
    return -1;
}

// The replacement keeps the replaced file's permission bits, and its owner
// where this user may give it (root may; others keep their own).
bool keepOwnerAndMode(int fd, const struct stat& info) {
    if (info.st_uid != geteuid() || info.st_gid != getegid()) {
        const int owned = fchown(fd, info.st_uid, info.st_gid);
        static_cast<void>(owned);
    }
    return fchmod(fd, info.st_mode & 07777) == 0;
}

}  // namespace

bool openReplacement(const std::string& path, ReplacementFile& file) {
    std::string target;
    struct stat info;
    bool exists = false;
    if (!followLinks(path, target, info, exists)) return false;
    if (exists && S_ISDIR(info.st_mode)) return false;
    if (exists && !S_ISREG(info.st_mode)) {
        file.stream = std::fopen(path.c_str(), "wb");
        return file.stream != nullptr;
    }
    if (exists && !mayReplace(info)) return false;

    const int fd = createTemporary(target, file.temporaryPath);
    if (fd < 0) {
        file.temporaryPath.clear();
        return false;
    }
    file.targetPath = target;
    if ((exists && !keepOwnerAndMode(fd, info)) || !(file.stream = fdopen(fd, "wb"))) {
        close(fd);
        const InterruptsHeld held;
        removeTemporary(file);
        return false;
    }
    return true;
}

bool flushToDisk(std::FILE* stream) { return fsync(fileno(stream)) == 0; }

bool renameOver(const std::string& temporary, const std::string& target) {
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}
