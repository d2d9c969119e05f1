#include "check/date_spelling.h"

#include <cstdint>

#include "export/calendar_date.h"

namespace {

// A number with zeros in front up to `width` digits, as the export writes
// dates.
std::string padded(int64_t n, size_t width) {
    std::string digits = std::to_string(n);
    if (n >= 0 && digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

std::vector<std::string> dateSpellingLosses(const PostDate& read, const DateSpelling& spelling) {
    std::vector<std::string> losses;
    const PostDate written = toCalendarDate(read);
    if (written.year == 0) return losses;
    // 12 AM is midnight and 1 to 11 PM the afternoon: only those arrive
    // other than meant. 13 PM and the like are taken at their word.
    const bool pm = spelling.meridiem == 'P' && read.hour >= 1 && read.hour <= 11;
    const bool midnight = spelling.meridiem == 'A' && read.hour == 12;
    if (pm || midnight) {
        const std::string minute = padded(read.minute, 2);
        losses.push_back("la hora " + std::to_string(read.hour) + ":" + minute + (pm ? " PM" : " AM") +
                         " se lee como de 24 horas: llega como " + padded(read.hour, 2) + ":" + minute +
                         ", no " + padded(pm ? read.hour + 12 : 0, 2) + ":" + minute);
    }
    if (spelling.yearDigits == 1 || spelling.yearDigits == 2) {
        const std::string asWritten = padded(read.year, static_cast<size_t>(spelling.yearDigits));
        losses.push_back("el año \"" + asWritten + "\" tiene solo " +
                         (spelling.yearDigits == 2 ? "dos cifras" : "una cifra") + ": llega como el año " +
                         padded(written.year, 4));
    }
    return losses;
}
