#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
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

const std::vector<DirectoryEntry>& listingOf(const std::string& directory, DirectoryListings& listings) {
    auto found = listings.byDirectory.find(directory);
    if (found != listings.byDirectory.end()) return found->second;
    std::vector<DirectoryEntry> entries;
    if (!listDirectory(directory, entries)) entries.clear();
    // Names equal but for ASCII case side by side, each group in listing order.
    std::stable_sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return foldedBefore(a.windowsName, b.windowsName);
    });
    return listings.byDirectory.emplace(directory, std::move(entries)).first->second;
}

// The on-disk name in `directory` that the component names: the first listed
// entry whose Windows name equals it, else the smallest Windows name equal
// to it but for ASCII case. False when there is none.
bool matchEntry(const std::string& directory, const std::string& component, DirectoryListings& listings,
                std::string& bytes) {
    const std::vector<DirectoryEntry>& entries = listingOf(directory, listings);
    const auto range = std::equal_range(
        entries.begin(), entries.end(), DirectoryEntry{std::string(), component},
        [](const DirectoryEntry& a, const DirectoryEntry& b) { return foldedBefore(a.windowsName, b.windowsName); });
    const DirectoryEntry* best = nullptr;
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->windowsName == component) {
            best = &*entry;
            break;
        }
        if (!best || entry->windowsName < best->windowsName) best = &*entry;
    }
    if (!best) return false;
    bytes = best->bytes;
    return true;
}

}  // namespace

std::string directPath(const std::string& windowsPath) {
    std::string direct = windowsPath;
    for (char& c : direct) {
        if (c == '\\') c = '/';
    }
    return direct;
}

std::string nativePath(const std::string& windowsPath) {
    DirectoryListings once;
    return nativePath(windowsPath, once);
}

std::string nativePath(const std::string& windowsPath, DirectoryListings& listings) {
    std::string direct = directPath(windowsPath);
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
        if (!matchEntry(resolved, component, listings, bytes)) return direct;
        resolved = join(resolved, bytes);
    }
    return resolved;
}

int openNativeForReading(const std::string& nativePath) {
    return open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int openForReading(const std::string& windowsPath) {
    int fd = openNativeForReading(directPath(windowsPath));
    if (fd < 0) fd = openNativeForReading(nativePath(windowsPath));
    return fd;
}
