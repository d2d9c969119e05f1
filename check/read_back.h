#ifndef ROZOVURAR_CHECK_READ_BACK_H
#define ROZOVURAR_CHECK_READ_BACK_H

#include <cstdint>
#include <string>
#include <string_view>

#include "export/export_observer.h"

// What an XML reader reads back of a value the export's writer tells of
// (see ExportObserver::valueWritten), from the bytes the file holds.
std::string readBack(std::string_view written, Escaping escaping);

// The same for the body or a comment's content, told piece by piece (see
// ExportObserver::htmlPieceWritten): its size as read back, and the value
// itself when whole values are kept or it is short. A body may be a
// gigabyte: otherwise only its first kilobyte is held.
class HtmlReadBack {
public:
    explicit HtmlReadBack(bool keepWhole) : keepWhole_(keepWhole) {}
    void add(std::string_view piece);
    // The value is over: value() and size() tell of it, and the next
    // piece starts the next value.
    void end();
    // Empty when not kept and longer than a few bytes.
    const std::string& value() const { return value_; }
    uint64_t size() const { return size_; }

private:
    bool keepWhole_;
    std::string written_;  // held while short, or when kept
    uint64_t bytes_ = 0, lineEnds_ = 0, splits_ = 0;
    char last_[2] = {0, 0};  // the value's last two bytes so far
    std::string value_;
    uint64_t size_ = 0;
};

#endif
