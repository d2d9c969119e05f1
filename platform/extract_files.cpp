#include "platform/extract_files.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/names.h"

ExtractFiles extractFiles(const GivenPath& argument) {
    ExtractFiles files;
    files.directory = extractDirectory(argument);
    files.native = nativePath(files.directory, files.listings);
    return files;
}

namespace {

// `relative` resolved from `start`, the extract's own path or a directory a
// find found inside it.
ExtractEntry find(ExtractFiles& files, const NativePath& start, std::string_view relative, bool directory,
                  NativePath& native, FileIdentity& identity) {
    // An empty argument (an unset shell variable) names no directory.
    if (files.directory.text.empty() || files.native.text.empty()) return ExtractEntry::none;
    Resolution r;
    r.path = start.text;
    r.startSize = r.path.size();
    // A name of the extract never climbs above it by its own "..": only a
    // link can lead elsewhere, and examineFound sees where.
    r.mayClimb = false;
    ExtractEntry entry = ExtractEntry::none;
    if (resolveComponents(r, relative, files.listings)) entry = examineFound(files, r, directory, identity);
    if (entry == ExtractEntry::found) native.text = std::move(r.path);
    return entry;
}

}  // namespace

ExtractEntry findExtractFile(ExtractFiles& files, const ExtractPath& relative, NativePath& native,
                             FileIdentity& identity) {
    return find(files, files.native, relative.text, false, native, identity);
}

ExtractEntry findExtractDirectory(ExtractFiles& files, const ExtractPath& relative, NativePath& native) {
    FileIdentity ignored;
    return find(files, files.native, relative.text, true, native, ignored);
}

ExtractEntry findExtractEntryIn(ExtractFiles& files, const NativePath& directory, std::string_view name,
                                bool wantDirectory, NativePath& native, FileIdentity& identity) {
    // The directory lies inside the extract, links followed, as a find
    // found it: its entry does unless the entry is a link itself.
    if (name.empty()) return ExtractEntry::none;
    return find(files, directory, name, wantDirectory, native, identity);
}

bool listExtractDirectory(ExtractFiles& files, const NativePath& directory, std::vector<DirectoryEntry>& entries) {
    const DirectoryListing& listing = listingOf(directory.text, files.listings);
    entries.clear();
    entries.reserve(listing.entries.size());
    for (size_t at : listing.listingOrder) entries.push_back(listing.entries[at]);
    // Sorted from the system's own order, twins stored under one Windows
    // name keep the order a sort of a fresh listing gives them.
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return listsBefore(a.windowsName, b.windowsName);
    });
    return listing.read;
}
