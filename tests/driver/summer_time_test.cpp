// The pubDate is the post date read as the zone's standard time, shown as
// the local time then. Around each change to and from summer time a build
// must read it as the Linux build does, gaps and repeated hours included:
// this table is what the builds that do their own zone reading (node, the
// browser) are compared on. Dublin's winter time is summer time's opposite
// in the tz database.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

const char* const months[12] = {"Enero", "Febrero", "Marzo",     "Abril",  "Mayo",     "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

long offsetAt(time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local.tm_gmtoff;
}

// The moments, 1970 to 2037, at which the zone's offset from UTC changes
// (found hour by hour), each with the offset before.
std::vector<std::pair<time_t, long>> offsetChanges() {
    std::vector<std::pair<time_t, long>> changes;
    const time_t first = 0, last = 2145916800;  // 2038-01-01
    long before = offsetAt(first);
    for (time_t hour = first + 3600; hour < last; hour += 3600) {
        const long offset = offsetAt(hour);
        if (offset != before) changes.push_back({hour, before});
        before = offset;
    }
    return changes;
}

// "Lunes, 5 de Marzo de 2007 13:45" for a wall-clock time given as if UTC.
std::string dateLine(time_t wall) {
    std::tm t{};
    gmtime_r(&wall, &t);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", t.tm_hour, t.tm_min);
    return "Lunes, " + std::to_string(t.tm_mday) + " de " + months[t.tm_mon] + " de " +
           std::to_string(t.tm_year + 1900) + " " + clock;
}

TEST(SummerTime, PubDatesAroundEveryOffsetChangeFrom1970To2037) {
    if (testingWindowsBuild()) GTEST_SKIP() << "Windows holds fewer historic rules: compared in UTC only";
    for (const char* zoneName : {"Europe/Madrid", "America/Santiago", "Europe/Dublin", "UTC"}) {
        const TimeZone zone(zoneName);
        tzset();
        std::vector<std::string> lines;
        for (const auto& [moment, before] : offsetChanges()) {
            // The wall clock around the change, by the offset before it:
            // every half hour from 90 minutes before to 150 after.
            for (long step = -3; step <= 5; ++step) lines.push_back(dateLine(moment + before + step * 1800));
        }
        // Beside the changes: each year's first of January and July at noon.
        for (int year = 1970; year <= 2037; ++year) {
            lines.push_back("Lunes, 1 de Enero de " + std::to_string(year) + " 12:00");
            lines.push_back("Lunes, 1 de Julio de " + std::to_string(year) + " 12:00");
        }
        TempDir dir;
        std::string blocks;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string name = "a" + std::to_string(i) + ".php.htm";
            blocks += articleBlock("../" + name, "T" + std::to_string(i), dated(lines[i]));
            dir.write(name, body("x"));
        }
        dir.write("temas/Fechas.php.htm", page(blocks));
        const std::string out = dir.path() + "/out.xml";
        ASSERT_EQ(runRozovurar({dir.path(), out}).status, 0) << zoneName;
        const std::string file = readFile(out);
        EXPECT_EQ(count(file, "<pubDate></pubDate>"), 0u) << zoneName;
        EXPECT_EQ(count(file, "<pubDate>"), lines.size() + 1) << zoneName << ": the channel's and one per item";
    }
}

}  // namespace
