/*
 * Tests parseCommentDate, which reads a day/month/year hour:minute comment date and reports,
 * through its flag, whether the whole form was read.
 */
#include "extract/comment_date.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCommentDate, Pieces) {
    // Drops the flag. A date with no time, or an empty text, gives an empty PostDate.
    const auto parseCommentDate = [](std::string_view text) {
        bool readWhole;
        return ::parseCommentDate(text, readWhole);
    };
    EXPECT_EQ(parseCommentDate("10/07/2008 08:00"), (PostDate{10, 7, 2008, 8, 0}));
    EXPECT_EQ(parseCommentDate("10/07/2008 08:00 h"), (PostDate{10, 7, 2008, 8, 0}));
    EXPECT_EQ(parseCommentDate("10/07/2008"), PostDate{});
    EXPECT_EQ(parseCommentDate(""), PostDate{});
    const std::pair<std::string, bool> whole[] = {
        {"10/07/2008 08:00", true}, {"10/07/2008 08:00 h", true}, {"10/07/2008", false},
        {"10-07-2008 08:00", false}, {"10/jul/2008 08:00", false}, {"10/07/2008 08:", false}, {"", false},
    };
    for (const auto& [text, readWhole] : whole) {
        // Starts the flag at the opposite of the expected value, so a call that never sets it
        // fails.
        bool read = !readWhole;
        ::parseCommentDate(text, read);
        EXPECT_EQ(read, readWhole) << text;
    }
}

}  // namespace
