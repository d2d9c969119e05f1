#include "export/calendar_date.h"

#include <cstdint>

namespace {

// Division rounding towards minus infinity, so that minute -1 is the last
// minute of the hour before.
int64_t floorDivide(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar
// (month 1 to 12, day from 1); exact for any year an int64 day count holds.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = floorDivide(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
    days += 719468;
    const int64_t era = floorDivide(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = yearOfEra + era * 400 + (month <= 2);
}

// Leaves `field` in 0 to unit - 1 and returns what it carries into the next
// larger field.
int64_t carry(int64_t& field, int64_t unit) {
    const int64_t carried = floorDivide(field, unit);
    field -= carried * unit;
    return carried;
}

}  // namespace

int64_t minutesSinceEpoch(const PostDate& date) {
    // Every sum below stays far inside 64 bits for any 32-bit fields.
    int64_t minute = date.minute;
    int64_t hour = date.hour + carry(minute, 60);
    const int64_t extraDays = carry(hour, 24);
    int64_t monthIndex = static_cast<int64_t>(date.month) - 1;  // January is 0
    const int64_t firstYear = date.year + carry(monthIndex, 12);
    const int64_t days = daysFromCivil(firstYear, monthIndex + 1, 1) + (static_cast<int64_t>(date.day) - 1) + extraDays;
    return (days * 24 + hour) * 60 + minute;
}

CalendarMinute calendarMinute(int64_t minutes) {
    CalendarMinute time;
    int64_t minute = minutes;
    int64_t hour = carry(minute, 60);
    int64_t days = carry(hour, 24);
    int64_t month, day;
    civilFromDays(days, time.year, month, day);
    time.month = static_cast<int>(month);
    time.day = static_cast<int>(day);
    time.hour = static_cast<int>(hour);
    time.minute = static_cast<int>(minute);
    // 1970-01-01 was a Thursday.
    int64_t weekday = days + 4;
    carry(weekday, 7);
    time.weekday = static_cast<int>(weekday);
    return time;
}

PostDate toCalendarDate(const PostDate& date) {
    const CalendarMinute time = calendarMinute(minutesSinceEpoch(date));
    if (time.year < 1 || time.year > 9999) return PostDate{};
    return PostDate{time.day, time.month, static_cast<int32_t>(time.year), time.hour, time.minute};
}
