#include "chars/utf16.h"

#include <gtest/gtest.h>

namespace {

// Windows names in UTF-16 come back exactly from their UTF-8 form, lone
// surrogates included, so a listed name can always be opened again.
TEST(Utf16, NamesRoundTripThroughUtf8) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Viajes", "Viajes"},
        {u"M\u00fasica \u20ac", "M\xc3\xbasica \xe2\x82\xac"},
        {u"\U0001F600.php.htm", "\xf0\x9f\x98\x80.php.htm"},           // a pair: one four-byte sequence
        {std::u16string(1, char16_t(0xD800)) + u"x", "\xed\xa0\x80x"},  // lone high surrogate
        {u"x" + std::u16string(1, char16_t(0xDFFF)), "x\xed\xbf\xbf"},  // lone low surrogate
        {u"", ""},
    };
    for (const auto& [wide, utf8] : cases) {
        EXPECT_EQ(utf8FromUtf16(wide), utf8);
        EXPECT_TRUE(utf16FromUtf8(utf8) == wide) << utf8;
    }
}

// Bytes that start no UTF-8 sequence are read as the pages' Windows-1252.
TEST(Utf16, BytesThatAreNotUtf8AreWindows1252) {
    EXPECT_TRUE(utf16FromUtf8("M\xfasica") == u"M\u00fasica");
    EXPECT_TRUE(utf16FromUtf8("\x80\xc3") == u"\u20ac\u00c3");       // euro sign; a cut sequence
    EXPECT_TRUE(utf16FromUtf8("\xc0\xaf") == u"\u00c0\u00af");       // overlong
    EXPECT_TRUE(utf16FromUtf8("\xf4\x90\x80\x80") == u"\u00f4\u0090\u20ac\u20ac");  // past U+10FFFF
}

}  // namespace
