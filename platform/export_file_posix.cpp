// The export file on Linux and other POSIX systems: a temporary file beside
// its target, renamed over it, and removed when a signal ends the run.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/replacement_file.h"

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
