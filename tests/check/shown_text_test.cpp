#include "check/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string a(size_t count) { return std::string(count, 'a'); }

std::string cut(const std::string& utf8, Escapes escapes) {
    std::string out;
    appendShownCut(out, utf8, escapes);
    return out;
}

// The cut falls after the 200th character as the text report shows it, at
// the same character in both reports, never inside a character or an
// escape.
TEST(ShownText, TitlesAndDetailsAreCutAfterTwoHundredCharactersAsShown) {
    const std::string more = "\xe2\x80\xa6";  // …
    struct Case {
        const char* name;
        std::string utf8, text, json;
    };
    const Case cases[] = {
        {"200 characters stay whole", a(200), a(200), a(200)},
        {"201 are cut", a(201), a(200) + more, a(200) + more},
        {"far longer", a(50000), a(200) + more, a(200) + more},
        {"characters, not bytes", a(199) + "\xc3\xb1" + "\xe2\x82\xac", a(199) + "\xc3\xb1" + more,
         a(199) + "\xc3\xb1" + more},
        {"an escape counts as shown", a(196) + "\x1b", a(196) + "\\x1B", a(196) + "\\u001B"},
        {"and is shown whole or not at all", a(198) + "\x1b", a(198) + more, a(198) + more},
        {"a C1 control", a(196) + "\xc2\x85" + "b", a(196) + "\\x85" + more, a(196) + "\\u0085" + more},
        {"a byte that is no UTF-8", a(196) + "\xff" + "b", a(196) + "\\xFF" + more, a(196) + "\\\\xFF" + more},
        {"a quote is one character in JSON too", a(199) + "\"\"", a(199) + "\"" + more, a(199) + "\\\"" + more},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut(c.utf8, Escapes::text), c.text) << c.name;
        EXPECT_EQ(cut(c.utf8, Escapes::json), c.json) << c.name;
    }
}

// A title in page bytes is converted only as far as it can be shown.
TEST(ShownText, PageTitlesAreConvertedAsFarAsTheyAreShown) {
    const std::string more = "\xe2\x80\xa6";
    std::string title;
    for (int i = 0; i < 20000; ++i) title += "\xe9";  // é in Windows-1252
    std::string shown;
    for (int i = 0; i < 200; ++i) shown += "\xc3\xa9";
    EXPECT_EQ(cut(quotedPageText(title), Escapes::text), shown + more);
    EXPECT_EQ(cut(quotedPageText(title.substr(0, 200)), Escapes::text), shown);
    EXPECT_EQ(quotedPageText("Caf\xe9 \x80"), "Caf\xc3\xa9 \xe2\x82\xac");
}

}  // namespace
