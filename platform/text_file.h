#ifndef ROZOVURAR_PLATFORM_TEXT_FILE_H
#define ROZOVURAR_PLATFORM_TEXT_FILE_H

#include <string>
#include <string_view>

#include "platform/replacement_file.h"

// Stands in for a file opened with the mode "wt" on the system the extracts
// come from: every LF written becomes CR LF, on every platform. A failed
// write, flush or close is remembered, not thrown: the caller asks failed().
// What is written reaches the file's name only when close() succeeds (see
// replacement_file.h); a file dropped before then leaves an earlier file of
// that name as it was.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Starts the file that will replace the one `path` names as the user
    // gave it, read by the system's own rules (no path mapping).
    bool open(const std::string& path);

    // A line end as the file writes it.
    static constexpr std::string_view lineEnd = "\r\n";
    // Appends `text` to `out` in the file's form: every LF as lineEnd.
    static void appendInFileForm(std::string& out, std::string_view text);
    // Writes bytes already in the file's form, as they are: the writer
    // produces its line ends as lineEnd, which saves a second pass, and
    // hands them over in large pieces.
    void writeRaw(const char* bytes, size_t size);
    // Flushes and closes, and puts the file in place; false when this or
    // any earlier write failed, and then nothing is put in place.
    bool close();
    bool failed() const { return failed_; }

private:
    ReplacementFile file_;
    bool failed_ = false;
};

#endif
