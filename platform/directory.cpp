#include "platform/directory.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "platform/names.h"
#include "platform/paths.h"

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

bool findEntriesWithSuffix(const std::string& directory, const std::string& suffix,
                           std::vector<std::string>& names) {
    std::vector<DirectoryEntry> entries;
    if (!listDirectory(nativePath(directory), entries)) return false;
    for (const DirectoryEntry& entry : entries) {
        if (endsWithIgnoringAsciiCase(entry.windowsName, suffix)) names.push_back(entry.windowsName);
    }
    std::sort(names.begin(), names.end(), listsBefore);
    return !names.empty();
}
