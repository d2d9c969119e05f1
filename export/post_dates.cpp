#include "export/post_dates.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "export/calendar_date.h"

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
    long long month = static_cast<long long>(date.month) - 1;
    long long year = static_cast<long long>(date.year) - 1900;
    if (!fitsInt(month) || !fitsInt(year)) return std::string();

    std::tm calendar{};
    calendar.tm_sec = 0;
    calendar.tm_min = date.minute;
    calendar.tm_hour = date.hour;
    calendar.tm_mday = date.day;
    calendar.tm_mon = static_cast<int>(month);
    calendar.tm_year = static_cast<int>(year);
    calendar.tm_isdst = 0;
    std::time_t seconds = std::mktime(&calendar);
    if (seconds == static_cast<std::time_t>(-1)) return std::string();
    if (static_cast<long long>(seconds) < 0 || static_cast<long long>(seconds) > latestPubDate) {
        return std::string();
    }

    static const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", weekdays[calendar.tm_wday],
                  months[calendar.tm_mon], calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
                  calendar.tm_sec, calendar.tm_year + 1900);
    return text;
}

std::string formatPostDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
    std::string text;
    text.reserve(19);
    appendPostDate(text, PostDate{day, month, year, hour, minute});
    return text;
}

void appendPostDate(std::string& out, const PostDate& read) {
    const PostDate date = toCalendarDate(read);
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
}
