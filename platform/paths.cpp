#include "platform/paths.h"

#include <algorithm>
#include <vector>

#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/names.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool byFoldedName(const DirectoryEntry& a, const DirectoryEntry& b) { return foldedBefore(a.windowsName, b.windowsName); }

// The entries whose Windows name equals `windowsName` but for ASCII case.
std::pair<std::vector<DirectoryEntry>::const_iterator, std::vector<DirectoryEntry>::const_iterator> sameFoldedName(
    const std::vector<DirectoryEntry>& entries, const std::string& windowsName) {
    return std::equal_range(entries.begin(), entries.end(), DirectoryEntry{std::string(), windowsName}, byFoldedName);
}

// The on-disk name in `directory` that the component names: the first listed
// entry whose Windows name equals it, else the smallest Windows name equal
// to it but for ASCII case. False when there is none.
bool matchEntry(const std::string& directory, const std::string& component, DirectoryListings& listings,
                std::string& bytes) {
    const std::vector<DirectoryEntry>& entries = listingOf(directory, listings);
    const auto range = sameFoldedName(entries, component);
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

const std::vector<DirectoryEntry>& listingOf(const std::string& directory, DirectoryListings& listings) {
    auto found = listings.byDirectory.find(directory);
    if (found != listings.byDirectory.end()) return found->second;
    std::vector<DirectoryEntry> entries;
    if (!listDirectory(directory, entries)) entries.clear();
    // Names equal but for ASCII case side by side, each group in listing order.
    std::stable_sort(entries.begin(), entries.end(), byFoldedName);
    return listings.byDirectory.emplace(directory, std::move(entries)).first->second;
}

bool listingHolds(const std::vector<DirectoryEntry>& entries, const std::string& name) {
    const auto range = sameFoldedName(entries, windowsName(name));
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->bytes == name) return true;
    }
    return false;
}

std::string directPath(const std::string& windowsPath) {
    std::string direct = windowsPath;
    for (char& c : direct) {
        if (isSeparator(c)) c = nativeSeparator;
    }
    return direct;
}

std::string joinNative(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == nativeSeparator) return directory + name;
    return directory + nativeSeparator + name;
}

std::string nativePath(const std::string& windowsPath) {
    DirectoryListings once;
    return nativePath(windowsPath, once);
}

std::string nativePath(const std::string& windowsPath, DirectoryListings& listings) {
    const std::string direct = directPath(windowsPath);
    if (direct.empty() || namesEntryAsItStands(direct)) return direct;

    size_t start = 0;
    std::string resolved = resolutionStart(direct, start);
    const size_t startSize = resolved.size();
    while (start <= direct.size()) {
        size_t end = start;
        while (end < direct.size() && !isSeparator(direct[end])) ++end;
        const std::string component = direct.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        if (component == "." || component == "..") {
            if (!stepThroughDots(resolved, startSize, component)) return unresolvedPath(direct);
            continue;
        }
        if (hasEntryNamedExactly(resolved, component, listings)) {
            resolved = joinNative(resolved, component);
            continue;
        }
        std::string bytes;
        if (!matchEntry(resolved, component, listings, bytes)) return unresolvedPath(direct);
        resolved = joinNative(resolved, bytes);
    }
    return resolved;
}

std::string extractDirectory(std::string argument) {
    if (!argument.empty() && argument.back() == '\\') argument.pop_back();
    return argument;
}

std::string nativeEntryPath(const std::string& nativeDirectory, const std::string& entryBytes) {
    return joinNative(nativeDirectory, entryBytes);
}

ExtractRoots extractRoots(const std::string& directory) {
    ExtractRoots roots{directPath(directory), nativePath(directory)};
    for (std::string* root : {&roots.direct, &roots.resolved}) {
        while (!root->empty() && root->back() == nativeSeparator) root->pop_back();
    }
    return roots;
}

std::string pathBelow(const std::string& native, const ExtractRoots& roots) {
    for (const std::string& prefix : {roots.direct, roots.resolved}) {
        if (native.size() <= prefix.size() + 1 || native.compare(0, prefix.size(), prefix) != 0 ||
            native[prefix.size()] != nativeSeparator) {
            continue;
        }
        const size_t start = native.find_first_not_of(nativeSeparator, prefix.size());
        if (start == std::string::npos) continue;
        std::string below = native.substr(start);
        for (char& c : below) {
            if (c == nativeSeparator) c = '/';
        }
        return below;
    }
    return native;
}
