#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "platform/directory.h"
#include "platform/names.h"

namespace {

bool entryExists(const std::string& nativePath) {
    struct stat info;
    return lstat(nativePath.c_str(), &info) == 0;
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// The on-disk name in `directory` that the component names, or false.
bool matchEntry(const std::string& directory, const std::string& component, std::string& bytes) {
    std::vector<DirectoryEntry> entries;
    if (!listDirectory(directory, entries)) return false;
    for (const DirectoryEntry& entry : entries) {
        if (entry.programName == component) {
            bytes = entry.bytes;
            return true;
        }
    }
    const DirectoryEntry* best = nullptr;
    for (const DirectoryEntry& entry : entries) {
        if (equalsIgnoringAsciiCase(entry.programName, component) &&
            (!best || entry.programName < best->programName)) {
            best = &entry;
        }
    }
    if (!best) return false;
    bytes = best->bytes;
    return true;
}

}  // namespace

std::string directPath(const std::string& programPath) {
    std::string direct = programPath;
    for (char& c : direct) {
        if (c == '\\') c = '/';
    }
    return direct;
}

std::string nativePath(const std::string& programPath) {
    std::string direct = directPath(programPath);
    if (direct.empty() || entryExists(direct)) return direct;

    std::string resolved = direct[0] == '/' ? "/" : "";
    size_t start = 0;
    while (start <= direct.size()) {
        size_t end = direct.find('/', start);
        if (end == std::string::npos) end = direct.size();
        std::string component = direct.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        std::string candidate = join(resolved, component);
        if (component == "." || component == ".." || entryExists(candidate)) {
            resolved = candidate;
            continue;
        }
        std::string bytes;
        if (!matchEntry(resolved, component, bytes)) return direct;
        resolved = join(resolved, bytes);
    }
    return resolved;
}

int openNativeForReading(const std::string& nativePath) {
    return open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int openForReading(const std::string& programPath) {
    int fd = openNativeForReading(directPath(programPath));
    if (fd < 0) fd = openNativeForReading(nativePath(programPath));
    return fd;
}
