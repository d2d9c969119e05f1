/*
 * Tests composeUtf8 in four ways. A table of named cases is checked first, then byte strings it
 * must refuse while leaving its output as it was. A long run of marks must still come out in
 * order. Off Windows, every character that changes under composition, plus random runs, is checked
 * against Python's unicodedata when python3 runs.
 */
#include "chars/nfc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The mark survives only if composeUtf8 leaves `out` untouched on failure, which the refusal test
// checks; a valid input overwrites it.
std::string composedOrMark(const std::string& text) {
    std::string out = "(not UTF-8)";
    composeUtf8(text, out);
    return out;
}

// Cases written out from Python's unicodedata.normalize("NFC", ...), which
// the next test compares against in full where Python is at hand.
TEST(Nfc, ComposesAsUnicodeSays) {
    // `what` only names a case in a failure message; `composed` is the expected output for `text`.
    const struct {
        const char* what;
        const char* text;
        const char* composed;
    } cases[] = {
        {"an accent written apart", "Mu\xcc\x81sica", "M\xc3\xbasica"},
        {"outside Windows-1252", "Cafe\xcc\x81 \xe2\x98\x95", "Caf\xc3\xa9 \xe2\x98\x95"},
        {"Greek composed", "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1", "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"},
        {"Greek decomposed", "\xce\x95\xce\xbb\xce\xbb\xce\xb1\xcc\x81\xce\xb4\xce\xb1", "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"},
        {"Hangul jamo", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab\xe1\x84\x80\xe1\x85\xb3\xe1\x86\xaf", "\xed\x95\x9c\xea\xb8\x80"},
        {"Hangul syllable then jamo", "\xed\x95\x9c\xe1\x84\x80\xe1\x85\xb3", "\xed\x95\x9c\xea\xb7\xb8"},
        {"Hangul second trail stays", "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8\xe1\x86\xa8", "\xea\xb0\x81\xe1\x86\xa8"},
        {"Hangul LV and T", "\xea\xb0\x80\xe1\x86\xa8", "\xea\xb0\x81"},
        {"Hangul LVT and T", "\xea\xb0\x81\xe1\x86\xa8", "\xea\xb0\x81\xe1\x86\xa8"},
        {"marks in order", "a\xcc\xa3\xcc\x82", "\xe1\xba\xad"},
        {"marks out of order", "a\xcc\x82\xcc\xa3", "\xe1\xba\xad"},
        {"composite then mark", "\xe1\xba\xa1\xcc\x82", "\xe1\xba\xad"},
        {"second mark of a class blocked", "e\xcc\x80\xcc\x81", "\xc3\xa8\xcc\x81"},
        {"two marks compose in turn", "A\xcc\x8a\xcc\x81", "\xc7\xba"},
        {"singleton Angstrom", "\xe2\x84\xab", "\xc3\x85"},
        {"singleton Ohm", "\xe2\x84\xa6", "\xce\xa9"},
        {"non-starter decomposition", "\xcd\x84", "\xcc\x88\xcc\x81"},
        {"excluded composite", "\xe0\xa5\x98", "\xe0\xa4\x95\xe0\xa4\xbc"},
        {"excluded pair stays", "\xe0\xa4\x95\xe0\xa4\xbc", "\xe0\xa4\x95\xe0\xa4\xbc"},
        {"two starters compose", "\xe0\xad\x87\xe0\xac\xbe", "\xe0\xad\x8b"},
        {"composed then mark", "\xc3\x85\xcc\x81", "\xc7\xba"},
        {"s dot dot", "s\xcc\xa3\xcc\x87", "\xe1\xb9\xa9"},
        {"long s dot", "\xe1\xba\x9b\xcc\xa3", "\xe1\xba\x9b\xcc\xa3"},
        {"Tibetan", "\xe0\xbd\xb3", "\xe0\xbd\xb1\xe0\xbd\xb2"},
        {"q marks reordered", "q\xcc\x87\xcc\xa3", "q\xcc\xa3\xcc\x87"},
        {"ogonek then acute", "A\xcc\xa8\xcc\x81", "\xc4\x84\xcc\x81"},
        {"Hebrew presentation form", "\xef\xac\xac", "\xd7\xa9\xd6\xbc\xd7\x81"},
        {"musical symbol", "\xf0\x9d\x85\x9e", "\xf0\x9d\x85\x97\xf0\x9d\x85\xa5"},
        {"Kaithi", "\xf0\x91\x82\xab", "\xf0\x91\x82\xab"},
        {"musical symbol three", "\xf0\x9d\x85\xa0", "\xf0\x9d\x85\x98\xf0\x9d\x85\xa5\xf0\x9d\x85\xae"},
        {"same class kept in order", "x\xcc\x81\xcc\x81\xcc\x96", "x\xcc\x96\xcc\x81\xcc\x81"},
        {"leading mark", "\xcc\x81" "a", "\xcc\x81" "a"},
        {"tilde", "ni\xcc\x83o", "n\xc4\xa9o"},
        {"composed n", "\xc3\xb1", "\xc3\xb1"},
        {"ligature", "A\xcc\x88\xef\xac\x83n", "\xc3\x84\xef\xac\x83n"},
        {"kana voiced", "\xe3\x81\xb1\xe3\x82\x99\xe3\x81\x8b\xe3\x82\x99", "\xe3\x81\xb1\xe3\x82\x99\xe3\x81\x8c"},
        {"kana semi-voiced", "\xe3\x83\x8f\xe3\x82\x9a", "\xe3\x83\x91"},
        {"Hebrew points", "\xd7\x90\xd6\xb7\xd6\xbc", "\xd7\x90\xd6\xb7\xd6\xbc"},
        {"empty", "", ""},
        {"ASCII", "plain ascii", "plain ascii"},
        {"composed Latin", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& c : cases) EXPECT_EQ(composedOrMark(c.text), c.composed) << c.what;
}

TEST(Nfc, RefusesWhatIsNotUtf8) {
    // Each of these byte strings must be refused, and `out` must keep what it held before the
    // call.
    for (const std::string text : {"M\xfasica", "\xc3", "\xc0\xaf", "\xed\xa0\x80x", "a\xf4\x90\x80\x80"}) {
        std::string out = "untouched";
        EXPECT_FALSE(composeUtf8(text, out)) << text;
        EXPECT_EQ(out, "untouched");
    }
}

// A hostile name of many marks is put in order all the same (the long-run
// path), marks of one class kept in their order: "a" and the first dot
// below compose, the other marks stay, dots (220) before acutes (230).
TEST(Nfc, OrdersALongRunOfMarks) {
    std::string text = "a", dots, acutes;
    // Even i adds the mark collected in `dots`, odd i the one in `acutes`: 250 of each, starting
    // with a dot.
    for (int i = 0; i < 500; ++i) text += i % 2 ? "\xcc\x81" : "\xcc\xa3";
    // One dot composes with "a", which leaves 249.
    for (int i = 0; i < 249; ++i) dots += "\xcc\xa3";
    for (int i = 0; i < 250; ++i) acutes += "\xcc\x81";
    EXPECT_EQ(composedOrMark(text), "\xe1\xba\xa1" + dots + acutes);
}

#ifndef _WIN32
// Every character that decomposes, composes or is a mark, alone and
// decomposed, and a few thousand runs of letters and marks, against
// Python's own normalisation, when Python 3 is at hand.
TEST(Nfc, AgreesWithPythonOnEveryCharacterThatChanges) {
    // Takes every code point outside the surrogates that decomposes, combines, is among the 11172
    // from 0xAC00 or lies in 0x1100 to 0x11FF. Each is printed alone and decomposed, then 5000
    // runs of 1 to 8 characters follow, in which a character after the first is a mark about 70%
    // of the time. The fixed seed gives the same runs every time. Each line holds the input's
    // UTF-8 in hex, a space, then its NFC in hex.
    const char* script =
        "import unicodedata, random\n"
        "random.seed(7)\n"
        "def out(s): print(s.encode('utf-8').hex(), unicodedata.normalize('NFC', s).encode('utf-8').hex())\n"
        "chars = [chr(c) for c in range(0x110000) if not 0xD800 <= c <= 0xDFFF and\n"
        "         (unicodedata.decomposition(chr(c)) or unicodedata.combining(chr(c)) or 0xAC00 <= c < 0xAC00 + 11172\n"
        "          or 0x1100 <= c < 0x1200)]\n"
        "for c in chars:\n"
        "    out(c); out(unicodedata.normalize('NFD', c))\n"
        "marks = [c for c in chars if unicodedata.combining(c)]\n"
        "for i in range(5000):\n"
        "    out(''.join(random.choice(chars if j == 0 or random.random() < 0.3 else marks) for j in range(random.randint(1, 8))))\n";
    // The script goes inside double quotes for the shell, where ", \, $ and ` are special, so each
    // is escaped; newlines pass through as they are.
    const std::string command = "python3 -c \"" + [&] {
        std::string quoted;
        for (const char* p = script; *p; ++p) {
            if (*p == '"' || *p == '\\' || *p == '$' || *p == '`') quoted += '\\';
            quoted += *p;
        }
        return quoted;
    }() + "\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // popen starts a shell, so a missing python3 still gives a stream; that case is caught by the
    // count below.
    if (!pipe) GTEST_SKIP() << "no python3";
    const auto unhex = [](const std::string& hex) {
        std::string bytes;
        // Two hex digits per byte; an odd trailing digit is ignored.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    };
    char line[4096];
    size_t compared = 0, wrong = 0;
    while (fgets(line, sizeof line, pipe)) {
        const std::string text(line);
        const size_t space = text.find(' ');
        if (space == std::string::npos) continue;
        const std::string input = unhex(text.substr(0, space));
        // Runs from after the space to the last character before CR or LF: "61 62\n" has the space
        // at 2 and the last kept index at 4, giving substr(3, 2), "62".
        const std::string expected = unhex(text.substr(space + 1, text.find_last_not_of("\r\n") - space));
        ++compared;
        // Every mismatch is counted but only the first 20 are reported, so a broken composition
        // does not flood the log.
        if (composedOrMark(input) != expected && ++wrong <= 20) {
            ADD_FAILURE() << "input " << text.substr(0, space);
        }
    }
    pclose(pipe);
    // No lines at all means Python did not run, not that everything agreed.
    if (compared == 0) GTEST_SKIP() << "no python3";
    EXPECT_EQ(wrong, 0u) << "of " << compared;
}
#endif

}  // namespace
