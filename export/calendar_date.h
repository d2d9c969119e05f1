#ifndef ROZOVURAR_EXPORT_CALENDAR_DATE_H
#define ROZOVURAR_EXPORT_CALENDAR_DATE_H

#include <cstdint>

#include "extract/article.h"

// The real date and time that five numbers as read stand for. WordPress
// drops a post (with its comments) whose date is not a real one, so fields
// out of range carry into the next larger field as the pubDate's mktime
// does, but by plain proleptic Gregorian arithmetic, with no time zone and
// no range limit: minutes into hours, hours into days, months into years
// (month 0 is December of the year before), and the day counted from the
// first of the resulting month (day 0 is the last day of the month before).
// A real date comes back unchanged. All zeros, WordPress's "no date", when
// the resulting year lies outside 1 to 9999.
PostDate toCalendarDate(const PostDate& date);

// The same arithmetic as minutes counted from 1970-01-01 00:00, with no time
// zone: exact for any 32-bit fields.
int64_t minutesSinceEpoch(const PostDate& date);

// The date and time of such a count.
struct CalendarMinute {
    int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0;
    int weekday = 0;  // Sunday is 0
};
CalendarMinute calendarMinute(int64_t minutes);

#endif
