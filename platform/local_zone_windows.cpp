// The time zone of Windows' own setting (TZ plays no part), through its
// time-zone functions: the rules of the zone for the year in question where
// Windows holds them.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>

#include "platform/local_zone.h"

namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr long long unixEpochInFileTime = 116444736000000000LL;
constexpr long long stepsPerSecond = 10000000LL;
constexpr long long stepsPerMinute = 60 * stepsPerSecond;

bool toSteps(const SYSTEMTIME& time, long long& steps) {
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file)) return false;
    steps = static_cast<long long>((static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime);
    return true;
}

bool fromSteps(long long steps, SYSTEMTIME& time) {
    FILETIME file;
    file.dwLowDateTime = static_cast<DWORD>(static_cast<unsigned long long>(steps) & 0xFFFFFFFFu);
    file.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(steps) >> 32);
    return FileTimeToSystemTime(&file, &time) != 0;
}

// The zone's rules for a year. Reading them means reading the registry, so
// each year's are read once per run: the setting is not expected to change
// during a conversion.
bool rulesForYear(int year, TIME_ZONE_INFORMATION& rules) {
    static std::map<int, TIME_ZONE_INFORMATION> known;
    const auto found = known.find(year);
    if (found != known.end()) {
        rules = found->second;
        return true;
    }
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return false;
    if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), &zone, &rules) &&
        GetTimeZoneInformation(&rules) == TIME_ZONE_ID_INVALID) {
        return false;
    }
    known.emplace(year, rules);
    return true;
}

}  // namespace

bool readAsStandardTime(const ClockTime& standard, long long& utcSeconds, ClockTime& shown) {
    TIME_ZONE_INFORMATION year;
    if (!rulesForYear(standard.year, year)) return false;

    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(standard.year);
    local.wMonth = static_cast<WORD>(standard.month);
    local.wDay = static_cast<WORD>(standard.day);
    local.wHour = static_cast<WORD>(standard.hour);
    local.wMinute = static_cast<WORD>(standard.minute);
    local.wSecond = static_cast<WORD>(standard.second);
    long long steps = 0;
    if (!toSteps(local, steps)) return false;
    // UTC = standard time + the standard bias, in minutes west of UTC.
    steps += (static_cast<long long>(year.Bias) + year.StandardBias) * stepsPerMinute;

    SYSTEMTIME utc, atThatMoment;
    if (!fromSteps(steps, utc)) return false;
    // The rules of the standard time's year, which the UTC moment shares
    // but within hours of New Year.
    if (!SystemTimeToTzSpecificLocalTime(&year, &utc, &atThatMoment)) return false;
    utcSeconds = (steps - unixEpochInFileTime) / stepsPerSecond;
    shown.year = atThatMoment.wYear;
    shown.month = atThatMoment.wMonth;
    shown.day = atThatMoment.wDay;
    shown.hour = atThatMoment.wHour;
    shown.minute = atThatMoment.wMinute;
    shown.second = atThatMoment.wSecond;
    return true;
}

void keepLocalZoneLoaded() {}
