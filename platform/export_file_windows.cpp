// The export file on Windows: a temporary file beside its target, renamed
// over it, and removed when the console is interrupted.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "chars/utf16.h"
#include "platform/device_names.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"
#include "platform/windows_api.h"

namespace {

// The temporary export file the console handler removes, if any. The
// handler runs on a thread of its own and takes the lock too, so that it
// never removes the file while the rename puts it in place.
SRWLOCK temporaryLock = SRWLOCK_INIT;
std::wstring temporaryToRemove;

// Ctrl-C, Ctrl-Break, the console closed: the run ends as the system's own
// handler would end it, less the temporary file. TerminateProcess, not
// ExitProcess: the main thread is still writing and must run nothing more.
BOOL WINAPI removeTemporaryAndEnd(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    AcquireSRWLockExclusive(&temporaryLock);
    if (temporaryToRemove.empty()) {
        ReleaseSRWLockExclusive(&temporaryLock);
        return FALSE;
    }
    DeleteFileW(temporaryToRemove.c_str());
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

void watchInterrupts() {
    static bool watching = false;
    if (!watching) watching = SetConsoleCtrlHandler(removeTemporaryAndEnd, TRUE) != 0;
}

// What a handle is open on, links followed, as "\\?\C:\..."; empty when
// Windows cannot tell.
std::string finalPathOf(HANDLE handle) {
    std::wstring buffer(longestPath, L'\0');
    const DWORD size =
        GetFinalPathNameByHandleW(handle, &buffer[0], longestPath, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size == 0 || size >= longestPath) return std::string();
    return utf8FromWide(buffer.c_str());
}

// A link whose target does not exist yet: the target is created through the
// link to learn its final path, and removed again; the export takes its
// place later. False when that cannot be done.
bool danglingLinkTarget(const std::wstring& path, std::string& target) {
    const Handle made(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!made.valid() || GetLastError() == ERROR_ALREADY_EXISTS) return false;
    target = finalPathOf(made.get());
    FILE_DISPOSITION_INFO removed;
    removed.DeleteFile = TRUE;
    const bool undone = SetFileInformationByHandle(made.get(), FileDispositionInfo, &removed, sizeof removed) != 0;
    return undone && !target.empty();
}

enum class ExportTarget { refused, device, newFile, existingFile };

// What the export path names, read by Windows' own rules and links
// followed; `target` the file a rename replaces. A directory or a file with
// the read-only attribute is refused; anything that is not a disk file
// (NUL, CON, a pipe) is a device, written directly.
ExportTarget examineExportPath(const std::wstring& path, std::string& target) {
    const Handle existing(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing.valid()) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return ExportTarget::refused;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            target = utf8FromWide(path.c_str());
            return ExportTarget::newFile;
        }
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return ExportTarget::refused;
        return danglingLinkTarget(path, target) ? ExportTarget::newFile : ExportTarget::refused;
    }
    if (GetFileType(existing.get()) != FILE_TYPE_DISK) return ExportTarget::device;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(existing.get(), &info)) return ExportTarget::refused;
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return ExportTarget::refused;
    target = finalPathOf(existing.get());
    // wine cannot tell the final path of a path past MAX_PATH; a file that
    // is no link is where the path names it.
    if (target.empty() && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        target = utf8FromWide(path.c_str());
    }
    return target.empty() ? ExportTarget::refused : ExportTarget::existingFile;
}

// Created exclusively and registered for the console handler in the same
// held moment. FILE_SHARE_DELETE: the handler removes it while it is open.
HANDLE createTemporary(const std::string& target, std::string& temporary) {
    watchInterrupts();
    const InterruptsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryNameIn(target.substr(0, lastNameStart(target)));
        const std::wstring name = wide(temporary);
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temporaryToRemove = name;
            return handle;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    temporary.clear();
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool openReplacement(const std::string& path, ReplacementFile& file) {
    if (namesDeviceWithExtension(path)) return false;
    const std::wstring given = exportApiPath(wide(path));
    if (given.empty()) return false;
    std::string target;
    const ExportTarget kind = examineExportPath(given, target);
    if (kind == ExportTarget::refused) return false;
    if (kind == ExportTarget::device) {
        file.stream = _wfopen(given.c_str(), L"wb");
        return file.stream != nullptr;
    }
    const HANDLE handle = createTemporary(target, file.temporaryPath);
    if (handle == INVALID_HANDLE_VALUE) return false;
    file.targetPath = target;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) CloseHandle(handle);
    if (fd >= 0 && !(file.stream = _fdopen(fd, "wb"))) _close(fd);
    if (file.stream) return true;
    const InterruptsHeld held;
    removeTemporary(file);
    return false;
}

// The lock, an SRW lock, is not recursive: holds are never nested.
void holdInterrupts() { AcquireSRWLockExclusive(&temporaryLock); }
void releaseInterrupts() { ReleaseSRWLockExclusive(&temporaryLock); }

void removeTemporary(ReplacementFile& file) {
    if (!file.temporaryPath.empty()) DeleteFileW(wide(file.temporaryPath).c_str());
    temporaryToRemove.clear();
    file.temporaryPath.clear();
}

bool flushToDisk(std::FILE* stream) {
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != 0;
}

bool renameOver(const std::string& temporary, const std::string& target) {
    return MoveFileExW(wide(temporary).c_str(), wide(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
