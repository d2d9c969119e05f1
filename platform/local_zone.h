#ifndef ROZOVURAR_PLATFORM_LOCAL_ZONE_H
#define ROZOVURAR_PLATFORM_LOCAL_ZONE_H

// The host's time zone: on Linux the C library's (TZ, else the system
// setting); on Windows the system setting, read through its own time-zone
// functions.

// A date and time with every field in its range (month 1 to 12).
struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads a time as the zone's standard time (no daylight saving): the moment
// it stands for, in seconds from 1970-01-01 00:00:00 UTC, and the local time
// shown at that moment, which is an hour later where daylight saving adds an
// hour then. For years from 1969 to 3002; false when the system cannot
// convert the time.
bool readAsStandardTime(const ClockTime& standard, long long& utcSeconds, ClockTime& shown);

// While TZ is unset, glibc checks the zone file again on every conversion
// (a stat per article); naming the default zone explicitly, once, lets it
// keep what it loaded. The zone used does not change. Nothing to do on
// Windows.
void keepLocalZoneLoaded();

#endif
