#include <cstdlib>
#include <ctime>

#include "platform/local_zone.h"

bool readAsStandardTime(const ClockTime& standard, long long& utcSeconds, ClockTime& shown) {
    std::tm calendar{};
    calendar.tm_sec = standard.second;
    calendar.tm_min = standard.minute;
    calendar.tm_hour = standard.hour;
    calendar.tm_mday = standard.day;
    calendar.tm_mon = standard.month - 1;
    calendar.tm_year = standard.year - 1900;
    // Standard time: mktime moves a time that falls in daylight saving.
    calendar.tm_isdst = 0;
    const std::time_t seconds = std::mktime(&calendar);
    if (seconds == static_cast<std::time_t>(-1)) return false;
    utcSeconds = static_cast<long long>(seconds);
    shown.year = calendar.tm_year + 1900;
    shown.month = calendar.tm_mon + 1;
    shown.day = calendar.tm_mday;
    shown.hour = calendar.tm_hour;
    shown.minute = calendar.tm_min;
    shown.second = calendar.tm_sec;
    return true;
}

void keepLocalZoneLoaded() {
    const char* zone = std::getenv("TZ");
    // The zone glibc falls back to when TZ is unset.
    if (!zone) setenv("TZ", ":/etc/localtime", 0);
    tzset();
}
