#include "platform/extract_files.h"

#include "platform/file_system.h"

ExtractFiles extractFiles(const std::string& directory) {
    ExtractFiles files;
    files.directory = directory;
    files.native = nativePath(directory, files.listings);
    return files;
}

namespace {

// `relative` resolved from `start`, the extract's own path or a directory a
// find found inside it.
ExtractEntry find(ExtractFiles& files, const std::string& start, std::string_view relative, bool directory,
                  std::string& native, FileIdentity& identity) {
    // An empty argument (an unset shell variable) names no directory.
    if (files.directory.empty() || files.native.empty()) return ExtractEntry::none;
    Resolution r;
    r.path = start;
    r.startSize = r.path.size();
    // A name of the extract never climbs above it by its own "..": only a
    // link can lead elsewhere, and examineFound sees where.
    r.mayClimb = false;
    ExtractEntry entry = ExtractEntry::none;
    if (resolveComponents(r, relative, files.listings)) entry = examineFound(files, r, directory, identity);
    if (entry == ExtractEntry::found) native = std::move(r.path);
    return entry;
}

}  // namespace

ExtractEntry findExtractFile(ExtractFiles& files, std::string_view relative, std::string& native,
                             FileIdentity& identity) {
    return find(files, files.native, relative, false, native, identity);
}

ExtractEntry findExtractDirectory(ExtractFiles& files, std::string_view relative, std::string& native) {
    FileIdentity ignored;
    return find(files, files.native, relative, true, native, ignored);
}

ExtractEntry findExtractEntryIn(ExtractFiles& files, const std::string& directoryNative, std::string_view name,
                                bool wantDirectory, std::string& native, FileIdentity& identity) {
    // The directory lies inside the extract, links followed, as a find
    // found it: its entry does unless the entry is a link itself.
    if (name.empty()) return ExtractEntry::none;
    return find(files, directoryNative, name, wantDirectory, native, identity);
}

std::string directPathIn(const std::string& extractNative, std::string_view relative) {
    return joinNative(extractNative, directPath(std::string(relative)));
}
