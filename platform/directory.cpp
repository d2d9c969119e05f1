/*
 * Resolves the directory to a native path, lists it, and appends each entry whose Windows name
 * ends in the suffix to `names`; the result is true whenever `names` ends non-empty, including
 * entries it held before.
 */
#include "platform/directory.h"

#include "platform/extract_files.h"
#include "platform/names.h"

bool findEntriesWithSuffix(ExtractFiles& files, const ExtractPath& directory, const std::string& suffix,
                           std::vector<std::string>& names) {
    NativePath native;
    if (findExtractDirectory(files, directory, native) != ExtractEntry::found) return false;
    std::vector<DirectoryEntry> entries;
    if (!listExtractDirectory(files, native, entries)) return false;
    for (const DirectoryEntry& entry : entries) {
        if (endsWithIgnoringAsciiCase(entry.windowsName, suffix)) names.push_back(entry.windowsName);
    }
    return !names.empty();
}
