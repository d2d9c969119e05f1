#include "text/slug.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeSlug, LettersLowerEverythingElseX) {
    const std::pair<std::string, std::string> cases[] = {
        {"Viajes", "viajes"},       {"VIAJES", "viajes"},   {"Cine 2008", "cinexxxxx"},
        {"M\xfasica", "mxsica"},    {"A\xf1o", "axo"},      {"\xc1rbol", "xrbol"},
        {"Semana-Santa", "semanaxsanta"}, {"a_b", "axb"},   {"", ""},
        {std::string("a\0b", 3), "axb"},
    };
    for (const auto& [name, slug] : cases) EXPECT_EQ(makeSlug(name), slug) << name;
}

// A category name kept in UTF-8 gives one "x" a character; any other name
// is Windows-1252 and gives one a byte.
TEST(MakeNameSlug, OneXACharacterForNamesKeptInUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"Caf\xc3\xa9 \xe2\x98\x95", "cafxxx"},
        {"\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1", "xxxxxx"},
        {"Emoji \xf0\x9f\x98\x80 2", "emojixxxx"},
        {"M\xfasica", "mxsica"},                 // Windows-1252
        {"M\xc3\xbasica", "mxxsica"},            // Windows-1252 bytes that read as UTF-8 of Windows-1252 letters
        {"\xe2\x98\x95\xff", "xxxx"},             // not UTF-8
        {"Caf\xef\xbf\xbf", "cafxxx"},             // U+FFFF, which XML cannot hold: its bytes
        {"Viajes", "viajes"},
        {"", ""},
    };
    for (const auto& [name, slug] : cases) EXPECT_EQ(makeNameSlug(name), slug) << name;
}

}  // namespace
