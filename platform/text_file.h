#ifndef ROZOVURAR_PLATFORM_TEXT_FILE_H
#define ROZOVURAR_PLATFORM_TEXT_FILE_H

#include <cstdio>
#include <string>
#include <string_view>

// Stands in for a file opened with the mode "wt" on the system the extracts
// come from: every LF written becomes CR LF, on every platform. A failed
// write, flush or close is remembered, not thrown: the caller asks failed().
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Creates or empties the file `path` names as the user gave it, read by
    // the system's own rules (no path mapping).
    bool open(const std::string& path);

    // A line end as the file writes it.
    static constexpr std::string_view lineEnd = "\r\n";
    // Appends `text` to `out` in the file's form: every LF as lineEnd.
    static void appendInFileForm(std::string& out, std::string_view text);
    // Writes bytes already in the file's form, as they are: the writer
    // produces its line ends as lineEnd, which saves a second pass, and
    // hands them over in large pieces.
    void writeRaw(const char* bytes, size_t size);
    // Flushes and closes; false when this or any earlier write failed.
    bool close();
    bool failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

#endif
