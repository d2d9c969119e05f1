// The file functions on Windows but the export file's
// (export_file_windows.cpp). Every name the program opens comes from a
// directory listing and is opened with the "\\?\" prefix, so Windows applies
// none of its own rewriting to it; only the export path, which the user
// typed, is read by Windows' own rules.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "chars/utf16.h"
#include "chars/work_counters.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/page_file.h"
#include "platform/paths.h"
#include "platform/windows_api.h"

const char nativeSeparator = '\\';

std::wstring wide(const std::string& utf8) {
    const std::u16string units = utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The size of the part of an absolute native path that ".." cannot climb:
// "C:" or "\\server\share".
size_t driveRootSize(const std::string& native) {
    if (native.size() >= 2 && native[0] == '\\' && native[1] == '\\') {
        size_t server = native.find('\\', 2);
        if (server == std::string::npos) return native.size();
        size_t share = native.find('\\', server + 1);
        return share == std::string::npos ? native.size() : share;
    }
    return native.size() >= 2 && native[1] == ':' ? 2 : 0;
}

// The form of a native path given to the wide file functions: "\\?\C:\a",
// "\\?\UNC\server\share\a". Empty for the empty path, which names nothing.
std::wstring apiPath(const std::string& native) {
    if (native.empty()) return std::wstring();
    std::string full = native;
    if (full.size() == 2 && full[1] == ':') full += '\\';
    if (full.size() >= 2 && full[0] == '\\' && full[1] == '\\') return L"\\\\?\\UNC\\" + wide(full.substr(2));
    return L"\\\\?\\" + wide(full);
}

// The longest name, in UTF-16 units, Windows' file systems take.
constexpr size_t longestName = 255;

}  // namespace

// The export path as Windows reads it (from the current directory, trailing
// dots and spaces stripped), in the "\\?\" form, which takes a path past
// MAX_PATH: a name of 255 units in a folder is one. A device ("NUL", which
// Windows reads as "\\.\NUL") as typed, opened by Windows' own rules.
// Empty when it names no file Windows could create: a last name longer than
// that.
std::wstring exportApiPath(const std::wstring& given) {
    const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0) return given;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), size, &full[0], nullptr);
    if (written == 0 || written >= size) return given;
    full.resize(written);
    const size_t separator = full.find_last_of(L"\\/");
    if (separator != std::wstring::npos && full.size() - separator - 1 > longestName) return std::wstring();
    if (full.compare(0, 4, L"\\\\.\\") == 0) return given;
    if (full.compare(0, 4, L"\\\\?\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

namespace {

// A full path as Windows gives it, without a trailing backslash past the
// drive's root.
std::string fullPath(const std::wstring& buffer, DWORD size) {
    if (size == 0 || size >= longestPath) return std::string();
    std::string full = utf8FromWide(buffer.c_str());
    while (full.size() > driveRootSize(full) && full.back() == '\\') full.pop_back();
    return full;
}

// The full path of one of Windows' own forms: "\" (the current drive's
// root), "D:" (the current directory of drive D).
std::string fullPathOf(const wchar_t* form) {
    std::wstring buffer(longestPath, L'\0');
    return fullPath(buffer, GetFullPathNameW(form, longestPath, &buffer[0], nullptr));
}

std::string currentDirectory() {
    std::wstring buffer(longestPath, L'\0');
    return fullPath(buffer, GetCurrentDirectoryW(longestPath, &buffer[0]));
}

bool isDirectory(const std::string& native) {
    const std::wstring path = apiPath(native);
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens what a native path names, with the access asked for; while it is
// open nothing else may delete or rename it, but others may read and write.
HANDLE openNative(const std::string& native, DWORD access, DWORD flags) {
    const std::wstring path = apiPath(native);
    if (path.empty()) return INVALID_HANDLE_VALUE;
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// Which file a handle is open on; false for a directory when `onlyRegular`
// and, then too, for anything that is not a disk file: pipes, consoles and
// devices are refused as FIFOs and devices are on Linux.
bool identityOf(HANDLE handle, FileIdentity& identity, bool onlyRegular) {
    if (onlyRegular && GetFileType(handle) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return false;
    if (onlyRegular && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

// What an entry is by its attributes and, for a reparse point, its tag
// (0 when not known). Symbolic links, junctions and mount points lead
// elsewhere; any other reparse point (a cloud placeholder, a deduplicated
// file) is what its attributes say.
EntryKind kindOf(DWORD attributes, DWORD tag) {
    const bool leads = tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && leads) return EntryKind::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::directory : EntryKind::file;
}

}  // namespace

bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries) {
    ++workCounters.directoriesListed;
    const std::string pattern = nativeDirectory.empty() ? std::string() : joinNative(nativeDirectory, "*");
    const std::wstring path = apiPath(pattern);
    if (path.empty()) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::string bytes = utf8FromWide(found.cFileName);
        if (bytes == "." || bytes == "..") continue;
        entries.push_back({bytes, windowsName(bytes), kindOf(found.dwFileAttributes, found.dwReserved0)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

// Windows' answer would come from its own rules; every name is looked up in
// the listings instead.
bool namesEntryAsItStands(const std::string&) { return false; }

std::string resolutionStart(const std::string& direct, size_t& rest) {
    std::string path = direct;
    size_t prefix = 0;
    // "\\?\C:\..." and "\\?\UNC\server\..." name what they name without
    // the prefix here: every name is looked up anyway.
    if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) {
        path = "\\\\" + path.substr(8);
        prefix = 6;
    } else if (path.compare(0, 4, "\\\\?\\") == 0 || path.compare(0, 4, "\\\\.\\") == 0) {
        path = path.substr(4);
        prefix = 4;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // \\server\share: both taken as given.
        size_t server = path.find('\\', 2);
        size_t share = server == std::string::npos ? std::string::npos : path.find('\\', server + 1);
        if (share == std::string::npos) share = path.size();
        rest = prefix + share;
        return path.substr(0, share);
    }
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        rest = prefix + 2;
        if (path.size() > 2 && isSeparator(path[2])) return path.substr(0, 2);
        // "D:name": relative to the current directory of drive D.
        const wchar_t form[3] = {static_cast<wchar_t>(path[0]), L':', 0};
        return fullPathOf(form);
    }
    rest = prefix;
    if (!path.empty() && isSeparator(path[0])) return fullPathOf(L"\\");
    return currentDirectory();
}

// UTF-8 bytes: a longer path is longer than longestPath UTF-16 units.
const size_t longestOpenablePath = 3 * longestPath;

// The listing, not a lookup of the name: a lookup would match without regard
// to letter case or through a short alias, and the listing serves every
// other page of the same directory too.
EntryKind takeExactName(Resolution& r, std::string_view name, DirectoryListings& listings) {
    countQuestion(r);
    const std::vector<DirectoryEntry>& entries = listingOf(r.path, listings).entries;
    if (!entries.empty()) {
        const DirectoryEntry* entry = listedExactly(entries, name);
        if (!entry || !appendName(r, entry->bytes)) return EntryKind::none;
        return entry->kind;
    }
    // A directory that may be passed through but not listed.
    return appendAndLookUp(r, name);
}

EntryKind kindOf(Resolution& r) {
    countQuestion(r);
    const std::wstring path = apiPath(r.path);
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? EntryKind::none : kindOf(attributes, 0);
}

bool namesDirectory(Resolution& r) {
    countQuestion(r);
    return isDirectory(r.path);
}

// Windows takes ".." by the text of the path: after a directory only, as
// on Linux, it takes back the last name, and stops at the drive's root.
bool takeParent(Resolution& r) {
    if (r.kind != EntryKind::directory && !namesDirectory(r)) return false;
    const size_t root = driveRootSize(r.path);
    size_t size = r.path.size();
    if (size > root) {
        const size_t slash = r.path.rfind('\\');
        size = slash == std::string::npos || slash < root ? root : slash;
    }
    if (!r.mayClimb && size < r.startSize) return false;
    r.path.resize(size);
    while (!r.steps.empty() && r.steps.back().sizeBefore >= size) r.steps.pop_back();
    r.kind = EntryKind::directory;
    return true;
}

std::string unresolvedPath(const std::string&) { return std::string(); }

// Read as openReplacement reads the export path, so that a path past
// MAX_PATH naming a page is still known for it.
bool identifyFile(const std::string& path, FileIdentity& identity) {
    const std::wstring given = exportApiPath(wide(path));
    if (given.empty()) return false;
    const Handle file(CreateFileW(given.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && identityOf(file.get(), identity, false);
}

namespace {

// Where an open file lies, to compare: the serial number of its volume,
// then its path on that volume with every link, junction and mount point
// followed. Empty when Windows cannot tell.
std::string locationOf(HANDLE handle, const FileIdentity& identity) {
    std::wstring path(longestPath, L'\0');
    const DWORD size =
        GetFinalPathNameByHandleW(handle, &path[0], longestPath, FILE_NAME_NORMALIZED | VOLUME_NAME_NONE);
    if (size > 0 && size < longestPath) {
        path.resize(size);
    } else {
        // wine refuses that for a name such as nul.php.htm; the name the
        // handle was opened by, links followed, is the same but for
        // normalization.
        std::vector<char> buffer(sizeof(FILE_NAME_INFO) + longestPath * sizeof(wchar_t));
        if (!GetFileInformationByHandleEx(handle, FileNameInfo, buffer.data(), static_cast<DWORD>(buffer.size()))) {
            return std::string();
        }
        const FILE_NAME_INFO* name = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
        path.assign(name->FileName, name->FileNameLength / sizeof(wchar_t));
    }
    return std::to_string(identity.volume) + ":" + utf8FromWide(path.c_str());
}

// Whether a location lies in (or is) the location `root`, letter case
// ignored as Windows ignores it.
bool liesWithin(const std::string& location, const std::string& root) {
    const std::wstring file = wide(location), folder = wide(root);
    if (file.size() < folder.size() ||
        CompareStringOrdinal(file.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                             static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL) {
        return false;
    }
    return file.size() == folder.size() || folder.back() == L'\\' || file[folder.size()] == L'\\';
}

bool isDirectoryHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

class WindowsPageFile : public PageFile {
public:
    WindowsPageFile(Handle&& file, uint64_t size) : file_(std::move(file)), size_(size) {}

    uint64_t size() const override { return size_; }

    size_t read(char* into, size_t most) override {
        DWORD count = 0;
        if (!ReadFile(file_.get(), into, static_cast<DWORD>(most), &count, nullptr)) return 0;
        return count;
    }

private:
    Handle file_;
    uint64_t size_;
};

}  // namespace

// Every entry found is compared by where its open handle really lies: the
// listings do not tell every link (wine shows a Unix link as what it
// leads to), and the handle is open anyway.
ExtractEntry examineFound(ExtractFiles& files, Resolution& r, bool directory, FileIdentity& identity) {
    countQuestion(r);
    const Handle found(openNative(r.path, 0, FILE_FLAG_BACKUP_SEMANTICS));
    if (!found.valid() || !identityOf(found.get(), identity, !directory)) return ExtractEntry::none;
    if (directory && !isDirectoryHandle(found.get())) return ExtractEntry::none;
    if (!files.realKnown) {
        const Handle root(openNative(files.native.text, 0, FILE_FLAG_BACKUP_SEMANTICS));
        FileIdentity rootIdentity;
        if (root.valid() && identityOf(root.get(), rootIdentity, false)) {
            files.real = locationOf(root.get(), rootIdentity);
        }
        files.realKnown = true;
    }
    const std::string location = locationOf(found.get(), identity);
    if (location.empty() || files.real.empty()) return ExtractEntry::none;
    return liesWithin(location, files.real) ? ExtractEntry::found : ExtractEntry::outside;
}

// Found paths are built on the resolved directory: they never leave it.
std::string realPathForDisplay(const std::string&) { return std::string(); }

std::unique_ptr<PageFile> openNativePageFile(const std::string& nativePath) {
    Handle file(openNative(nativePath, GENERIC_READ, FILE_ATTRIBUTE_NORMAL));
    FileIdentity ignored;
    if (!file.valid() || !identityOf(file.get(), ignored, true)) throw Failure(FailureKind::fileNotFound);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) throw Failure(FailureKind::fileNotFound);
    try {
        return std::make_unique<WindowsPageFile>(std::move(file), static_cast<uint64_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        throw Failure(FailureKind::outOfMemory);
    }
}
