#include "export/wordpress_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/collation_weights.h"

namespace {

// Each row was put to MariaDB 10.11 (SELECT a = b with
// utf8mb4_unicode_520_ci) on a private server.
TEST(WordPressRules, TitlesCollideExactlyWhenMariaDbFindsThemEqual) {
    const std::string nbsp = "\xc2\xa0";
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Viaje a Roma", "VIAJE A ROMA", true},
        {"\xc3\x89xito total", "Exito total", true},    // Éxito
        {"A\xc3\xb1o", "Ano", true},                    // Año: ñ is n
        {"Stra\xc3\x9f" "e", "Strasse", true},          // ß expands to ss
        {"\xc5\x92uvre", "OEuvre", true},               // Œ expands to OE
        {"\xc3\x86on", "aeon", true},                   // Æ
        {"\xe2\x84\xa2", "tm", true},                   // ™
        {"\xe2\x80\xa6", "...", true},                  // …
        {"\xc2\xbd", "1/2", false},                     // ½ is 1, fraction slash, 2
        {"\xc3\x90\xc3\xa1", "da", true},               // Ðá
        {"\xc5\xa0\xc5\xbe", "sz", true},               // Šž
        {"\xc3\xb8", "o", true},                        // ø
        {"\xc3\xbe", "t", false},                       // þ is a letter of its own
        {"\xc2\xb5", "u", false},                       // µ
        {"\xc6\x92", "f", false},                       // ƒ
        {"\xe2\x82\xac", "E", false},                   // €
        {"\xe2\x80\x98" "a\xe2\x80\x99", "'a'", false},  // curly quotes are not '
        {"\xe2\x80\x93", "-", false},                   // – is not -
        {"Roma ", "Roma", true},                        // PAD SPACE
        {"Roma" + nbsp, "Roma", true},                  // NBSP weighs as a space
        {"Roma  ", "Roma" + nbsp + " ", true},
        {nbsp + "Roma", "Roma", false},                 // but only at the end
        {"Roma\t", "Roma", false},                      // a tab is no space
        {"Ro\xc2\xad" "ma", "Roma", false},             // the soft hyphen is not ignorable in UCA 5.2
        {"Ro\x01ma", "Roma", true},                     // control characters are
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", true},  // 日本
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x9c\xac\xe6\x97\xa5", false},  // 本日
        {"a", "b", false},
        {"a", "", false},
        {" ", "", true},
        // Beyond Windows-1252, as titles written with references arrive.
        // Fullwidth ＶＩＡＪＥ a Ｒｏｍａ.
        {"\xef\xbc\xb6\xef\xbc\xa9\xef\xbc\xa1\xef\xbc\xaa\xef\xbc\xa5 a "
         "\xef\xbc\xb2\xef\xbd\x8f\xef\xbd\x8d\xef\xbd\x81",
         "viaje a roma", true},
        {"\xef\xbd\xb6", "\xe3\x82\xab", true},                     // halfwidth ｶ is カ
        {"\xe3\x82\xab", "\xe3\x81\x8b", true},                     // katakana カ is hiragana か
        {"Ro\xe2\x80\x8bma", "Roma", true},                           // zero-width space
        {"Ro\xe2\x80\x8dma", "Roma", true},                           // zero-width joiner
        {"Ro\xe2\x80\x8cma", "Roma", true},                           // zero-width non-joiner
        {"Ro\xef\xbb\xbfma", "Roma", true},                           // byte-order mark
        {"Ro\xe2\x81\xa0ma", "Roma", true},                           // word joiner
        {"Roma\xe2\x80\x8b", "Roma", true},
        {"Roma\xe3\x80\x80", "Roma", true},                           // a trailing ideographic space pads
        {"Roma\xe2\x80\x83", "Roma", true},                           // and an em space
        {"e\xcc\x81", "\xc3\xa9", true},                             // a combining accent counts as nothing
        {"\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1",
         "\xce\x95\xce\x9b\xce\x9b\xce\x91\xce\x94\xce\x91", true},  // Ελλάδα, ΕΛΛΑΔΑ
        {"\xcf\x82", "\xce\xa3", true},                               // ς, Σ
        {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0",
         "\xd0\x9c\xd0\x9e\xd0\xa1\xd0\x9a\xd0\x92\xd0\x90", true},  // Москва, МОСКВА
        {"\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0", "\xd0\x95\xd0\xbb\xd0\xba\xd0\xb0", true},  // Ёлка, Елка
        {"\xd0\x99\xd0\xbe\xd0\xb4", "\xd0\x98\xd0\xbe\xd0\xb4", false},  // Й is a letter of its own
        {"\xd0\x90", "A", false},                                      // Cyrillic А is not Latin A
        {"\xce\x9f", "O", false},                                      // nor Greek Ο Latin O
        {"\xef\xac\x81n", "fin", true},                               // ﬁ
        {"\xf0\x9d\x90\x80\xf0\x9d\x90\x81", "ab", true},         // mathematical bold 𝐀𝐁
        {"\xe2\x85\xab", "xii", true},                                // Ⅻ
        {"\xe2\x91\xa0", "1", true},                                  // ①
        {"\xc4\xb0", "i", true},                                       // İ
        {"\xc4\xb1", "i", false},                                      // dotless ı
        {"\xe6\xa8\x82", "\xef\xa4\x94", true},                     // 樂 and its compatibility form
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x81", false},           // two emoji the table does not list
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbe", false},           // two unassigned code points
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleCollationKey(c.a) == titleCollationKey(c.b), c.equal) << c.a << " / " << c.b;
    }
}

// A byte that starts no character compares as it stands: no weight can
// make it equal to a character.
TEST(WordPressRules, BytesThatStartNoCharacterCompareByteForByte) {
    EXPECT_NE(titleCollationKey("\xff"), titleCollationKey("\xc3\xbf"));
    EXPECT_NE(titleCollationKey("\xff"), titleCollationKey("\xfe"));
    EXPECT_EQ(titleCollationKey("\xff"), titleCollationKey("\xff "));
}

// Weights as the server gave them: listed, ignored, computed for the CJK
// ideographs and for the code points the table does not list.
TEST(WordPressRules, TheCollationTableGivesEveryCodePointItsWeights) {
    struct Case {
        char32_t codePoint;
        std::vector<uint16_t> weights;
    };
    const Case cases[] = {
        {U'A', {0x120F}},           {U'a', {0x120F}},           {0xFF21, {0x120F}},  // Ａ
        {0x0391, {0x1545}},         {0x03B1, {0x1545}},                             // Α α
        {0x200B, {}},               {0x0000, {}},                                   // ignored
        {0x2026, {0x0281, 0x0281, 0x0281}},                                         // …
        {0x4E00, {0xFB40, 0xCE00}}, {0x20000, {0xFBC4, 0x8000}}, {0x10FFFF, {0xFBE1, 0xFFFF}},
    };
    for (const Case& c : cases) {
        uint16_t weights[mostCollationWeights];
        const size_t count = collationWeights(c.codePoint, weights);
        EXPECT_EQ(std::vector<uint16_t>(weights, weights + count), c.weights) << std::hex << c.codePoint;
    }
    uint16_t weights[mostCollationWeights];
    EXPECT_EQ(collationWeights(0xD800, weights), SIZE_MAX);
    // Runs sorted and apart, each within the pool; the implicit ranges too.
    for (size_t i = 0; i < collationRunCount; ++i) {
        const CollationRun& run = collationRuns[i];
        EXPECT_GT(run.length, 0u);
        EXPECT_LE(run.count, mostCollationWeights);
        EXPECT_LE(run.weights + run.count, collationWeightCount) << i;
        EXPECT_TRUE(run.step == 0 || (run.step == 1 && run.count > 0)) << i;
        if (i > 0) {
            EXPECT_LE(collationRuns[i - 1].first + collationRuns[i - 1].length, run.first) << i;
        }
    }
    for (size_t i = 1; i < implicitBaseCount; ++i) EXPECT_LT(implicitBases[i - 1].last, implicitBases[i].first);
}

TEST(WordPressRules, TitlesAreTrimmedAndEmptyAsPhpReadsThem) {
    EXPECT_EQ(trimmedAsWordPress(std::string(" \t\n\r\0\x0B" "a b\x0B\0 ", 12)), "a b");
    // PHP's trim leaves form feed and the non-breaking space.
    EXPECT_EQ(trimmedAsWordPress("\f a \xc2\xa0"), "\f a \xc2\xa0");
    struct Case {
        const char* value;
        bool title, content;
    };
    const Case cases[] = {
        {"", true, true},        {"0", true, true},     {" 0 ", true, false}, {"\n", true, false},
        {"00", false, false},    {"0.0", false, false}, {"a", false, false},  {"\xc2\xa0", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleEmptyToWordPress(c.value), c.title) << '"' << c.value << '"';
        EXPECT_EQ(contentEmptyToWordPress(c.value), c.content) << '"' << c.value << '"';
    }
}

// The stored form of each row is what WordPress 6.1's own sanitize_text_field,
// wp_filter_kses and _wp_specialchars return for it
// (tests/wordpress/term_names.php).
TEST(WordPressRules, TermNamesAreStoredAsThePreTermNameFiltersLeaveThem) {
    struct Case {
        std::string name, stored;
    };
    const Case cases[] = {
        {"100%ecol\xc3\xb3gico", "100ol\xc3\xb3gico"},  // %ec is an octet
        {"%41%4142", "42"},
        {"a%%4141b", "ab"},  // removing the inner octet makes another
        {"%C3%A9", ""},
        {"x %2 y", "x %2 y"},
        {"%zz", "%zz"},
        {"50 %", "50 %"},
        {"<b>", ""},
        {"a <b>negrita</b>", "a negrita"},
        {"M\xc3\xbasica <i>y</i> Danza", "M\xc3\xbasica y Danza"},
        {"Cine<br>Teatro", "CineTeatro"},
        {"a <a href=\"x>y\">enlace</a>", "a enlace"},  // a quoted ">" does not end the tag
        {"a <script>z</script> b", "a b"},
        {"a <STYLE>p{}</style>b", "a b"},
        {"a <!-- nota --> b", "a b"},
        {"a <? php ?> b", "a b"},
        {"<<b>>", "&lt;&gt;"},
        {"<3 amor", "&lt;3 amor"},
        {"a <3 b", "a &lt;3 b"},
        {"x\n<y", "x &lt;y"},
        {"a <\nb", "a &lt; b"},
        {"a < b> c", "a &lt;b&gt; c"},  // strip_tags keeps "< b>", kses makes it <b>
        {"a > b", "a &gt; b"},
        {"Arte & Cultura", "Arte &amp; Cultura"},
        {"Tom & Jerry &amp; co", "Tom &amp; Jerry &amp; co"},
        {"R&D", "R&amp;D"},
        {"&bogus;", "&amp;bogus;"},
        {"&eacute;", "&eacute;"},
        {"&#233;xito", "&#233;xito"},
        {"&#x41;", "&#x41;"},
        {"&#0;", ""},
        {"\"q\" 's'", "\"q\" 's'"},
        {"  a\t\tb  ", "a b"},
        {"a\x01" "b", "ab"},
        {"A\xc3\xb1o nuevo", "A\xc3\xb1o nuevo"},
        {"\xff", ""},  // wp_check_invalid_utf8
    };
    for (const Case& c : cases) EXPECT_EQ(termNameAsStored(c.name), c.stored) << c.name;
}

TEST(WordPressRules, TermNamesArriveAsWrittenUnlessTheSiteShowsOtherText) {
    struct Case {
        std::string name;
        bool html;  // page text, not a file name
        bool asWritten;
        std::string arrives;
    };
    const Case cases[] = {
        {"100%ecol\xc3\xb3gico", false, false, "100ol\xc3\xb3gico"},
        {"<b>", false, false, ""},
        {"a <b>negrita</b>", false, false, "a negrita"},
        {"Arte & Cultura", false, true, "Arte & Cultura"},
        {"  Arte \t & Cultura ", false, true, "Arte & Cultura"},  // HTML shows white space so anyway
        {"Tom & Jerry &amp; co", false, false, "Tom & Jerry & co"},
        {"<3 amor", false, true, "<3 amor"},
        {"\"q\" 's'", false, true, "\"q\" 's'"},
        {"a > b", false, true, "a > b"},
        {"a < b> c", false, false, "a <b> c"},
        {"&#233;xito", false, false, "\xc3\xa9xito"},
        {"&eacute;", false, false, "&eacute;"},
        {"Viajes \xe2\x82\xac", false, true, "Viajes \xe2\x82\xac"},
        // A tag's name is page text: its references show as the site
        // shows the stored name's.
        {"&#233;xito", true, true, "\xc3\xa9xito"},
        {"&eacute;xito", true, true, "&eacute;xito"},
        {"Tom & Jerry &amp; co", true, true, "Tom & Jerry & co"},
        {"&lt;b&gt;", true, true, "<b>"},
        {"100%ecol&oacute;gico", true, false, "100ol&oacute;gico"},
    };
    for (const Case& c : cases) {
        std::string arrives = "(unset)";
        EXPECT_EQ(termNameArrivesAsWritten(c.name, c.html, arrives), c.asWritten) << c.name;
        EXPECT_EQ(arrives, c.arrives) << c.name;
    }
}

TEST(WordPressRules, LimitsAreMeasuredAsTheirColumnsMeasureThem) {
    struct Case {
        std::string text;
        size_t characters;
    };
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"\xc3\xb1", 1}, {"\xe2\x82\xac", 1}, {"\xf0\x9f\x98\x80", 1}, {"a\xff" "b", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8Characters(c.text), c.characters) << c.text;

    // A URL of 200 characters fits the varchar; one of 200 "ñ" too, though
    // it takes 400 bytes. The author's tinytext counts bytes.
    std::string enes;
    for (int i = 0; i < 200; ++i) enes += "\xc3\xb1";
    EXPECT_LE(utf8Characters(enes), wordpress::mostCommentAuthorUrlCharacters);
    EXPECT_GT(enes.size(), wordpress::mostCommentAuthorBytes);
    EXPECT_EQ(wordpress::mostCommentContentBytes, 65535u);
    EXPECT_EQ(wordpress::mostTermNameCharacters, 200u);
    EXPECT_EQ(wordpress::mariaDbMaxAllowedPacket, 16777216u);

    EXPECT_EQ(escapedSqlBytes(std::string("a'b\"c\\d\ne\rf\x1ag\0", 14)), 14u + 7u);
    EXPECT_EQ(escapedSqlBytes("\xc3\xb1 %"), 4u);

    // In the file's form a line end is CR LF, sent as an escaped LF alone.
    EXPECT_EQ(sqlEscapesInWritten("a'b\"c\\d\r\ne"), 4u);
    // The whole INSERT must fit one packet: a body of 16 MiB never does,
    // nor one that escaping pushes past it (8.4 million quotes).
    EXPECT_TRUE(postFitsInPacket(12000000, 0, "T"));
    EXPECT_FALSE(postFitsInPacket(16777216, 0, "T"));
    EXPECT_FALSE(postFitsInPacket(8400000, 8400000, "T"));
    EXPECT_TRUE(postFitsInPacket(16776000 - 1024, 0, std::string()));
}

}  // namespace
