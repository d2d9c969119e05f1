#include "export/post_dates.h"

#include <climits>
#include <cstdio>

#include "export/calendar_date.h"
#include "platform/local_zone.h"

namespace {

// A pubDate is written only from 1970 up to this second, the range of the
// 64-bit time conversion of the system the extracts come from, so that the
// pubDate lines stay what that system gave. Nothing is lost outside it:
// WordPress dates a post by its post_date.
constexpr long long latestPubDate = 32535244799LL;  // 3001-01-01 07:59:59 UTC

bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

// printf's "%0*d" for a calendar field (never negative): at least `width`
// digits. Writes at `out` and returns the end.
char* writePadded(char* out, int32_t value, int width) {
    uint32_t magnitude = static_cast<uint32_t>(value);
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    for (int pad = width - count; pad > 0; --pad) *out++ = '0';
    while (count) *out++ = digits[--count];
    return out;
}

}  // namespace

std::string formatPubDate(const PostDate& date) {
    // The fields of the C library's broken-down time are ints.
    if (!fitsInt(static_cast<long long>(date.month) - 1) || !fitsInt(static_cast<long long>(date.year) - 1900)) {
        return std::string();
    }
    // No zone is a day away from UTC: a time two days outside the window
    // cannot be inside it, and is never handed to the system.
    const int64_t minutes = minutesSinceEpoch(date);
    const int64_t twoDays = 2 * 24 * 60;
    if (minutes < -twoDays || minutes > latestPubDate / 60 + twoDays) return std::string();

    const CalendarMinute carried = calendarMinute(minutes);
    const ClockTime standard{static_cast<int>(carried.year), carried.month, carried.day, carried.hour, carried.minute, 0};
    long long seconds = 0;
    ClockTime shown;
    if (!readAsStandardTime(standard, seconds, shown)) return std::string();
    if (seconds < 0 || seconds > latestPubDate) return std::string();

    const PostDate shownDate{shown.day, shown.month, shown.year, shown.hour, shown.minute};
    const int weekday = calendarMinute(minutesSinceEpoch(shownDate)).weekday;
    static const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", weekdays[weekday], months[shown.month - 1],
                  shown.day, shown.hour, shown.minute, shown.second, shown.year);
    return text;
}

DateOutcome appendPostDate(std::string& out, const PostDate& read) {
    const PostDate date = toCalendarDate(read);
    const DateOutcome outcome = date == PostDate{} ? DateOutcome::none
                                : date == read     ? DateOutcome::asRead
                                                   : DateOutcome::carried;
    char text[32];
    char* end = writePadded(text, date.year, 4);
    *end++ = '-';
    end = writePadded(end, date.month, 2);
    *end++ = '-';
    end = writePadded(end, date.day, 2);
    *end++ = ' ';
    end = writePadded(end, date.hour, 2);
    *end++ = ':';
    end = writePadded(end, date.minute, 2);
    out.append(text, static_cast<size_t>(end - text));
    out += ":00";
    return outcome;
}
