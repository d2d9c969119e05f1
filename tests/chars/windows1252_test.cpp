#include "chars/windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Every byte of a page has a character: the accents and the euro of
// Windows-1252, the five unassigned bytes as the C1 controls of their
// number, a zero byte as U+0000.
TEST(Windows1252, PageBytesInUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Viajes", "Viajes"},
        {"M\xfasica \x80", "M\xc3\xbasica \xe2\x82\xac"},
        {"\x9f\x8c\xff", "\xc5\xb8\xc5\x92\xc3\xbf"},
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(windows1252ToUtf8(bytes), utf8) << bytes;
}

}  // namespace
