// The time zone in a browser or under node: the JavaScript engine's (the
// browser's setting; TZ under node). The C library emscripten brings works
// in 32-bit seconds and places a time in a spring-forward gap an hour late,
// so the reading is done here with Date, whose times are doubles, the way
// glibc's mktime reads a time given with tm_isdst = 0.
#include <emscripten.h>

#include "platform/local_zone.h"

// The moment (milliseconds from 1970, into utc[0]) and the local time
// shown then (into shown[0..5]) of a time read as standard time; 0 when no
// standard time is near enough to read it by.
EM_JS(int, readStandardTimeInZone,
      (int year, int month, int day, int hour, int minute, int second, double* utc, int* shown), {
    var wanted = new Date(0);
    wanted.setUTCFullYear(year, month - 1, day);
    wanted.setUTCHours(hour, minute, second, 0);
    wanted = wanted.getTime();
    var offsetAt = function(moment) { return -new Date(moment).getTimezoneOffset() * 60000; };
    // Summer time, the C library's tm_isdst, is asked of the zone's names
    // once per stretch of a year with one offset: a name ending in
    // "Daylight Time" or "Summer Time". Where the engine has no name for
    // the zone then ("GMT-03:00", as for any time before 1970), an offset
    // above the lower of the year's January and July ones. The tz database
    // marks the lower offset as the summer-time one in a few zones and
    // years (Irish winter time, Namibian winter time, Moroccan Ramadan
    // time), where the engine's names call the higher one standard.
    var zone = Module.zoneStretches || (Module.zoneStretches = {
        names: new Intl.DateTimeFormat("en-US", {timeZoneName: "long"}),
        years: new Map(),
        lowerInSummer: {
            "Europe/Dublin": [1971, 9999], "Eire": [1971, 9999], "Africa/Windhoek": [1994, 2017],
            "Africa/Casablanca": [2019, 9999], "Africa/El_Aaiun": [2019, 9999],
        }[new Intl.DateTimeFormat().resolvedOptions().timeZone],
    });
    var stretchesOf = function(year) {
        var known = zone.years.get(year);
        if (known) return known;
        var start = Date.UTC(year, 0, 1), end = Date.UTC(year + 1, 0, 1), day = 86400000, minute = 60000;
        var january = offsetAt(start), july = offsetAt(Date.UTC(year, 6, 1));
        var lowest = Math.min(january, july), highest = Math.max(january, july);
        var reversed = zone.lowerInSummer && year >= zone.lowerInSummer[0] && year <= zone.lowerInSummer[1];
        var starts = [start];
        // Offsets changes, found day by day, then to the minute.
        for (var at = start + day, before = offsetAt(start); at < end + day; at += day) {
            var offset = offsetAt(Math.min(at, end - 1));
            if (offset === before) continue;
            var low = at - day, high = Math.min(at, end - 1);
            while (high - low > minute) {
                var middle = low + Math.floor((high - low) / 2 / minute) * minute;
                if (offsetAt(middle) === before) low = middle; else high = middle;
            }
            starts.push(high);
            before = offset;
        }
        var stretches = starts.map(function(from) {
            if (reversed) return {from: from, summer: offsetAt(from) < highest};
            var name = zone.names.format(new Date(from));
            var summer = /(Daylight|Summer) Time/.test(name) ||
                         (/GMT[+-]/.test(name) && offsetAt(from) > lowest);
            return {from: from, summer: summer};
        });
        zone.years.set(year, stretches);
        return stretches;
    };
    var inSummerTime = function(moment) {
        var stretches = stretchesOf(new Date(moment).getUTCFullYear());
        var i = stretches.length - 1;
        while (i > 0 && stretches[i].from > moment) --i;
        return stretches[i].summer;
    };
    var moment = wanted - offsetAt(wanted);
    moment = wanted - offsetAt(moment);
    if (moment + offsetAt(moment) !== wanted || inSummerTime(moment)) {
        // Not shown in standard time (summer time, or a gap): the offset
        // of the nearest standard-time moment, probed a week apart either
        // way, earlier first, up to glibc's bound of about 7 years.
        var stride = 601200000, bound = (457243200 / 2 + 601200) * 1000, found = false;
        for (var delta = stride; delta < bound && !found; delta += stride) {
            for (var direction = -1; direction <= 1 && !found; direction += 2) {
                var probe = moment + direction * delta;
                if (!inSummerTime(probe)) {
                    moment = wanted - offsetAt(probe);
                    found = true;
                }
            }
        }
        if (!found) return 0;
    }
    var local = new Date(moment);
    HEAPF64[utc >> 3] = moment;
    var fields = [local.getFullYear(), local.getMonth() + 1, local.getDate(), local.getHours(), local.getMinutes(),
                  local.getSeconds()];
    for (var j = 0; j < 6; ++j) HEAP32[(shown >> 2) + j] = fields[j];
    return 1;
});

bool readAsStandardTime(const ClockTime& standard, long long& utcSeconds, ClockTime& shown) {
    double utcMilliseconds = 0;
    int fields[6] = {};
    if (!readStandardTimeInZone(standard.year, standard.month, standard.day, standard.hour, standard.minute,
                                standard.second, &utcMilliseconds, fields)) {
        return false;
    }
    utcSeconds = static_cast<long long>(utcMilliseconds / 1000);
    shown = ClockTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    return true;
}

// The engine keeps its zone loaded.
void keepLocalZoneLoaded() {}
