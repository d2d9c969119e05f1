#include "platform/directory.h"

#include <algorithm>

#include "platform/names.h"
#include "platform/paths.h"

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
