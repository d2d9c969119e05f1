// The file functions on Windows. Every name the program opens comes from a
// directory listing and is opened with the "\\?\" prefix, so Windows applies
// none of its own rewriting to it; only the export path, which the user
// typed, is read by Windows' own rules.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "chars/utf16.h"
#include "platform/directory.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/page_file.h"
#include "platform/paths.h"

const char nativeSeparator = '\\';

namespace {

std::wstring wide(const std::string& utf8) {
    const std::u16string units = utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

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

// The longest path the wide functions take, with its terminating zero.
constexpr DWORD longestPath = 32768;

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

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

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

}  // namespace

bool listDirectory(const std::string& nativeDirectory, std::vector<DirectoryEntry>& entries) {
    const std::string pattern = nativeDirectory.empty() ? std::string() : joinNative(nativeDirectory, "*");
    const std::wstring path = apiPath(pattern);
    if (path.empty()) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::string bytes = utf8FromWide(found.cFileName);
        if (bytes == "." || bytes == "..") continue;
        entries.push_back({bytes, windowsName(bytes)});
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

// The listing, not a lookup of the name: a lookup would match without regard
// to letter case or through a short alias, and the listing serves every
// other page of the same directory too.
bool hasEntryNamedExactly(const std::string& directory, const std::string& name, DirectoryListings& listings) {
    const std::vector<DirectoryEntry>& entries = listingOf(directory, listings);
    if (!entries.empty()) return listingHolds(entries, name);
    // A directory that may be passed through but not listed.
    const std::wstring path = apiPath(joinNative(directory, name));
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Windows takes "." and ".." by the text of the path; as on Linux they are
// taken only after a directory, and ".." stops at the drive's root.
bool stepThroughDots(std::string& resolved, size_t startSize, const std::string& component) {
    if (resolved.size() > startSize && !isDirectory(resolved)) return false;
    if (component == "..") {
        const size_t root = driveRootSize(resolved);
        if (resolved.size() > root) {
            const size_t slash = resolved.rfind('\\');
            resolved.resize(slash == std::string::npos || slash < root ? root : slash);
        }
    }
    return true;
}

std::string unresolvedPath(const std::string&) { return std::string(); }

std::FILE* createFileForWriting(const std::string& path) { return _wfopen(wide(path).c_str(), L"wb"); }

bool identifyFile(const std::string& path, FileIdentity& identity) {
    const Handle file(CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && identityOf(file.get(), identity, false);
}

bool identifyWindowsFile(const std::string& windowsPath, FileIdentity& identity) {
    const Handle file(openNative(nativePath(windowsPath), 0, FILE_FLAG_BACKUP_SEMANTICS));
    return file.valid() && identityOf(file.get(), identity, false);
}

bool findRegularFile(const std::string& windowsPath, DirectoryListings& listings, std::string& native,
                     FileIdentity& identity) {
    native = nativePath(windowsPath, listings);
    const Handle file(openNative(native, 0, FILE_FLAG_BACKUP_SEMANTICS));
    return file.valid() && identityOf(file.get(), identity, true);
}

std::string readWholeNativeFile(const std::string& nativePath) {
    const Handle file(openNative(nativePath, GENERIC_READ, FILE_ATTRIBUTE_NORMAL));
    FileIdentity ignored;
    if (!file.valid() || !identityOf(file.get(), ignored, true)) throw Failure(FailureKind::fileNotFound);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) throw Failure(FailureKind::fileNotFound);
    if (size.QuadPart < 0 || size.QuadPart > largestPageSize) throw Failure(FailureKind::outOfMemory);

    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        throw Failure(FailureKind::outOfMemory);
    }
    size_t got = 0;
    while (got < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 1u << 30));
        DWORD count = 0;
        if (!ReadFile(file.get(), &bytes[got], wanted, &count, nullptr) || count == 0) break;
        got += count;
    }
    bytes.resize(got);
    return bytes;
}

std::string readWholeFile(const std::string& windowsPath) { return readWholeNativeFile(nativePath(windowsPath)); }
