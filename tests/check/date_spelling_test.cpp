#include "check/date_spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hour as the export writes it against the one meant; the year as it
// arrives. Only the times and years that arrive otherwise are losses.
TEST(DateSpelling, TwelveHourTimesAndShortYearsThatArriveOtherwise) {
    struct Case {
        PostDate read;
        DateSpelling spelling;
        std::vector<std::string> losses;
    };
    const std::string pm145 = "la hora 1:45 PM se lee como de 24 horas: llega como 01:45, no 13:45";
    const std::string year07 = "el a\xc3\xb1o \"07\" tiene solo dos cifras: llega como el a\xc3\xb1o 0007";
    const Case cases[] = {
        {{5, 3, 2007, 1, 45}, {4, 'P'}, {pm145}},
        {{5, 3, 2007, 11, 5}, {4, 'P'}, {"la hora 11:05 PM se lee como de 24 horas: llega como 11:05, no 23:05"}},
        {{5, 3, 2007, 12, 10}, {4, 'A'}, {"la hora 12:10 AM se lee como de 24 horas: llega como 12:10, no 00:10"}},
        {{5, 3, 2007, 12, 10}, {4, 'P'}, {}},  // noon
        {{5, 3, 2007, 9, 0}, {4, 'A'}, {}},
        {{5, 3, 2007, 0, 30}, {4, 'A'}, {}},
        {{5, 3, 2007, 13, 45}, {4, 'P'}, {}},  // taken at its word
        {{5, 3, 7, 13, 45}, {2, 0}, {year07}},
        {{5, 3, 7, 13, 45}, {1, 0}, {"el a\xc3\xb1o \"7\" tiene solo una cifra: llega como el a\xc3\xb1o 0007"}},
        {{5, 3, 7, 1, 45}, {2, 'P'}, {pm145, year07}},
        {{5, 0, 8, 13, 45}, {2, 0}, {"el a\xc3\xb1o \"08\" tiene solo dos cifras: llega como el a\xc3\xb1o 0007"}},
        {{5, 3, 207, 13, 45}, {3, 0}, {}},
        {{5, 3, 0, 1, 45}, {2, 'P'}, {}},  // no date at all: another loss
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateSpellingLosses(c.read, c.spelling), c.losses) << c.read.year << " " << c.read.hour;
    }
}

}  // namespace
