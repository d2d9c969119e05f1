/*
 * Checks toCalendarDate, which carries out-of-range day, month, hour and minute fields into a real
 * date, as mktime would. Results outside years 1 to 9999 become the all-zero PostDate. The cases
 * also pin 32-bit extremes, which need arithmetic wider than the fields. formatPostDate is checked
 * to write the carried date, with the zero date written as all zeros.
 */
#include "export/calendar_date.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "export/post_dates.h"
#include "test_support.h"

namespace {

// Fields as {day, month, year, hour, minute}.
TEST(CalendarDate, OutOfRangeFieldsCarryIntoARealDate) {
    // `read` is the fields as taken from the page, and `real` is the date they must carry to.
    struct Case { PostDate read, real; };
    // Value-initialised, so every field is 0. This is the zero date that anything outside years 1
    // to 9999 becomes.
    const PostDate none{};
    // Worked example: {99, 0, 2006} starts from month 0, which is December 2005. Day 99 is 68 days
    // past its 31, which is 37 past January's 31, which is 9 past February's 28, so 9 March 2006.
    const Case cases[] = {
        // Real dates stay as they are.
        {{10, 7, 2008, 8, 0}, {10, 7, 2008, 8, 0}},
        {{29, 2, 2008, 23, 59}, {29, 2, 2008, 23, 59}},
        {{29, 2, 2000, 0, 0}, {29, 2, 2000, 0, 0}},
        {{1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}},
        {{31, 12, 9999, 23, 59}, {31, 12, 9999, 23, 59}},
        // Days past the end of the month, day 0, month 0 and 13.
        {{31, 6, 2008, 23, 59}, {1, 7, 2008, 23, 59}},
        {{29, 2, 2007, 10, 0}, {1, 3, 2007, 10, 0}},
        {{29, 2, 1900, 10, 0}, {1, 3, 1900, 10, 0}},
        {{0, 7, 2008, 8, 0}, {30, 6, 2008, 8, 0}},
        {{0, 3, 2008, 8, 0}, {29, 2, 2008, 8, 0}},
        {{5, 0, 2007, 13, 45}, {5, 12, 2006, 13, 45}},
        {{99, 0, 2006, 17, 24}, {9, 3, 2006, 17, 24}},
        {{1, 13, 2008, 0, 0}, {1, 1, 2009, 0, 0}},
        {{-1, 1, 2008, 0, 0}, {30, 12, 2007, 0, 0}},
        // Minutes and hours.
        {{10, 10, 2007, 7, 60}, {10, 10, 2007, 8, 0}},
        {{0, 8, 2009, 16, 61}, {31, 7, 2009, 17, 1}},
        {{18, 10, 2003, 25, 17}, {19, 10, 2003, 1, 17}},
        {{31, 12, 2008, 24, 0}, {1, 1, 2009, 0, 0}},
        {{1, 1, 2008, 0, -1}, {31, 12, 2007, 23, 59}},
        {{1, 1, 2008, -25, 0}, {30, 12, 2007, 23, 0}},
        // Outside years 1 to 9999, and the empty date: WordPress's zero date.
        {{0, 0, 0, 0, 0}, none},
        {{20, 0, 0, 0, 0}, none},
        {{0, 0, 0, 12, 30}, none},
        {{31, 12, 9999, 23, 60}, none},
        {{1, 1, 1, 0, -1}, none},
        {{1, 1, 10000, 0, 0}, none},
        // 32-bit extremes: no overflow, and far carries still land right.
        {{1, 1, 1970, 0, INT32_MAX}, {23, 1, 6053, 2, 7}},
        {{1, INT32_MIN, 178958979, 0, 0}, {1, 4, 2008, 0, 0}},
        {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, none},
        {{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, none},
        {{INT32_MIN, 1, 2008, 0, 0}, none},
        {{1, 1, 2008, INT32_MIN, INT32_MIN}, none},
    };
    for (const Case& c : cases) {
        const PostDate got = toCalendarDate(c.read);
        // The message prints both dates year first, to make a wrong carry easy to read.
        EXPECT_EQ(got, c.real) << c.read.year << "-" << c.read.month << "-" << c.read.day << " " << c.read.hour
                               << ":" << c.read.minute << " gave " << got.year << "-" << got.month << "-"
                               << got.day << " " << got.hour << ":" << got.minute;
    }
}

TEST(CalendarDate, PostDateFormWritesTheRealDate) {
    // Day 31 of June carries to 1 July before formatting.
    EXPECT_EQ(formatPostDate(31, 6, 2008, 23, 59), "2008-07-01 23:59:00");
    // A one-digit year is zero-padded to four digits, and the other fields to two.
    EXPECT_EQ(formatPostDate(5, 7, 8, 9, 7), "0008-07-05 09:07:00");
    // Month 0 of year 0 falls outside years 1 to 9999, so the zero date is written rather than a
    // carried one.
    EXPECT_EQ(formatPostDate(20, 0, 0, 0, 0), "0000-00-00 00:00:00");
}

}  // namespace
