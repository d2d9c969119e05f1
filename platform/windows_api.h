#ifndef ROZOVURAR_PLATFORM_WINDOWS_API_H
#define ROZOVURAR_PLATFORM_WINDOWS_API_H

// What the Windows files of this layer share: the extract's files
// (files_windows.cpp) and the export file (export_file_windows.cpp).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <utility>

// The longest path the wide functions take, with its terminating zero.
constexpr DWORD longestPath = 32768;

std::wstring wide(const std::string& utf8);

// The export path as the user typed it, in the form the wide functions
// take; see files_windows.cpp.
std::wstring exportApiPath(const std::wstring& given);

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

#endif
