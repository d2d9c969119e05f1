#include "check/date_spelling.h"

#include <cstdio>

#include "export/calendar_date.h"

namespace {

std::string twoDigits(int64_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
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
        const std::string minute = twoDigits(read.minute);
        losses.push_back("la hora " + std::to_string(read.hour) + ":" + minute + (pm ? " PM" : " AM") +
                         " se lee como de 24 horas: llega como " + twoDigits(read.hour) + ":" + minute +
                         ", no " + twoDigits(pm ? read.hour + 12 : 0) + ":" + minute);
    }
    if (spelling.yearDigits == 1 || spelling.yearDigits == 2) {
        char year[8];
        std::snprintf(year, sizeof year, "%04d", static_cast<int>(written.year));
        const std::string asWritten = spelling.yearDigits == 2 ? twoDigits(read.year) : std::to_string(read.year);
        losses.push_back("el año \"" + asWritten + "\" tiene solo " +
                         (spelling.yearDigits == 2 ? "dos cifras" : "una cifra") + ": llega como el año " + year);
    }
    return losses;
}
