/*
 * Checks the path rules for links between extracted pages with table-driven cases. climbsAbove and
 * decodePercentEscapes are the building blocks. readLinkPath applies them under one of three
 * readings: as written, cut at the first ? or #, or cut and then decoded. It reports whether the
 * result stays at or below its start and can fill a lowercased page name. pageNameFrom joins a
 * link to its page's folder, and isRelativeHref filters hrefs. findLinkedFile is run on a
 * temporary tree with symlinks and on random links, to show that the file outside the extract is
 * not reached.
 */
#include "extract/linked_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "test_support.h"

namespace {

// Both slash and backslash separate steps, and a step climbs only when it is exactly two dots, so
// "..." and "..a" are names. "a/./../.." goes into a, back to the start, then one above, so it
// climbs. "a/.." only returns to the start, and "/a/../b", with its leading slash, does not count
// as climbing.
TEST(ClimbsAbove, DotDotPastTheStart) {
    const std::pair<const char*, bool> cases[] = {
        {"a.php.htm", false},      {"../a.php.htm", true},        {"..\\a.php.htm", true},
        {"a/../b.php.htm", false}, {"a/../../b.php.htm", true},   {"a\\..\\..\\b", true},
        {"./../a", true},          {"a//..//b", false},           {"a/./../..", true},
        {"...", false},            {"..a/b", false},              {"a/..", false},
        {"..", true},              {"", false},                   {"/a/../b", false},
    };
    for (const auto& [path, climbs] : cases) EXPECT_EQ(climbsAbove(path), climbs) << path;
}

// Escapes are decoded in one pass, so "%2541" becomes "%41" and not "A". A % without two hex
// digits after it is copied as it is: "%%41" keeps the first % and decodes the rest to "A". The
// result is true only when at least one escape was decoded, and %00 yields a real zero byte.
TEST(DecodePercentEscapes, OnePassHexEitherCase) {
    struct Case { std::string name; bool any; std::string decoded; };
    const Case cases[] = {
        {"mi%20viaje.php.htm", true, "mi viaje.php.htm"},
        {"%2541", true, "%41"},
        {"%c3%A1", true, "\xc3\xa1"},
        {"100%", false, "100%"},
        {"%2", false, "%2"},
        {"%zz%4", false, "%zz%4"},
        {"a%2fb%5Cc", true, "a/b\\c"},
        {"%%41", true, "%A"},
        {"x%00y", true, std::string("x\0y", 3)},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string decoded;
        EXPECT_EQ(decodePercentEscapes(c.name, decoded), c.any) << c.name;
        EXPECT_EQ(decoded, c.decoded) << c.name;
    }
}

// Each reading of a link by its letters: the name the finder resolves, its
// separators and dots as written, and the page name links are matched by.
TEST(ReadLinkPath, EachReadingCutsDecodesAndClimbsAsItSays) {
    struct Case {
        std::string link;
        LinkReading reading;
        std::string name;
        bool stays;  // no ".." climbs above where the link starts
        std::string pageName;
    };
    const LinkReading written = LinkReading::asWritten, cut = LinkReading::cut, decoded = LinkReading::cutAndDecoded;
    // Each reading decides on its own name. "..#x" as written is one step named "..#x", so it
    // stays and is its own page name, but cut it is "..", which climbs. Likewise "..%2Fb" is a
    // plain name until decoding makes it "../b". The page name is lowercased, uses / for \, drops
    // "." and doubled separators, resolves "..", and is empty when the link climbs or resolves to
    // its start.
    const Case cases[] = {
        {"Sub\\.\\A.PHP.HTM#c", written, "Sub\\.\\A.PHP.HTM#c", true, "sub/a.php.htm#c"},
        {"Sub\\.\\A.PHP.HTM#c", cut, "Sub\\.\\A.PHP.HTM", true, "sub/a.php.htm"},
        {"a.php.htm?p=2#c", cut, "a.php.htm", true, "a.php.htm"},
        {"mi%20viaje.php.htm?x=%41", decoded, "mi viaje.php.htm", true, "mi viaje.php.htm"},
        {"mi%20viaje.php.htm", cut, "mi%20viaje.php.htm", true, "mi%20viaje.php.htm"},
        {"%2541.php.htm", decoded, "%41.php.htm", true, "%41.php.htm"},
        {"x%00y", decoded, std::string("x\0y", 3), true, std::string("x\0y", 3)},
        {"a//b/../C", written, "a//b/../C", true, "a/c"},
        {"a/..", written, "a/..", true, ""},
        {".", written, ".", true, ""},
        // Above where the link starts: every reading decides on its own.
        {"../a.php.htm", written, "../a.php.htm", false, ""},
        {"..#x", written, "..#x", true, "..#x"},
        {"..#x", cut, "..", false, ""},
        {"a/../..%2Fb", written, "a/../..%2Fb", true, "..%2fb"},
        {"a/../..%2Fb", decoded, "a/../../b", false, ""},
        {"a%2Fb/../..#x", cut, "a%2Fb/../..", false, ""},
        {"a%2Fb/../..#x", decoded, "a/b/../..", true, ""},
        {"%2e%2e\\x", decoded, "..\\x", false, ""},
    };
    for (const Case& c : cases) {
        ExtractPath name;
        // Preset so each case shows the page name is overwritten, to empty as well.
        std::string pageName = "stale";
        EXPECT_EQ(readLinkPath(c.link, c.reading, name, &pageName), c.stays) << c.link;
        EXPECT_EQ(name.text, c.name) << c.link;
        EXPECT_EQ(pageName, c.pageName) << c.link;
        // Without the page-name pointer, the name and the stay verdict must come out the same.
        ExtractPath alone;
        EXPECT_EQ(readLinkPath(c.link, c.reading, alone), c.stays) << c.link;
        EXPECT_EQ(alone.text, c.name) << c.link;
    }
}

// A link from a page, as the name of the page it stands for: one name for
// every spelling that finds one page, none for what names no page.
TEST(PageNameFrom, EverySpellingOfOnePageGetsOneName) {
    struct Case {
        const char* from;
        const char* href;
        const char* name;
    };
    // The from page's folder is the start, so "../b.php.htm" from "dir/a.php.htm" lands at the
    // top. Case, fragment, query, escapes and either separator are folded into one name, and a
    // link above the extract yields the empty name.
    const Case cases[] = {
        {"a.php.htm", "b.php.htm", "b.php.htm"},
        {"a.php.htm", "B.PHP.HTM#comentarios", "b.php.htm"},
        {"a.php.htm", "b.php.htm?p=2#c", "b.php.htm"},
        {"a.php.htm", "mi%20viaje.php.htm", "mi viaje.php.htm"},
        {"a.php.htm", "./x/../b.php.htm", "b.php.htm"},
        {"dir/a.php.htm", "../b.php.htm", "b.php.htm"},
        {"dir/a.php.htm", "b.php.htm", "dir/b.php.htm"},
        {"dir\\a.php.htm", "sub\\b.php.htm", "dir/sub/b.php.htm"},
        {"dir/a.php.htm", "sub//b.php.htm", "dir/sub/b.php.htm"},
        // Above the extract: no page.
        {"a.php.htm", "../b.php.htm", ""},
        {"dir/a.php.htm", "../../b.php.htm", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pageNameFrom(c.from, c.href), c.name) << c.from << " -> " << c.href;
}

TEST(IsRelativeHref, OnlyAPathFromThePage) {
    // Fragment-only, rooted (/ or \), scheme and empty hrefs are not relative, but a colon inside
    // the query, as in "?x=a:b", is.
    const std::pair<const char*, bool> cases[] = {
        {"b.php.htm", true},          {"dir/b.php.htm", true},     {"../b.php.htm", true},
        {"b.php.htm?x=a:b", true},    {"#arriba", false},          {"/b.php.htm", false},
        {"\\b.php.htm", false},       {"http://a.es/b.php.htm", false}, {"mailto:ana@a.es", false},
        {"javascript:void(0)", false}, {"", false},
    };
    for (const auto& [href, relative] : cases) EXPECT_EQ(isRelativeHref(href), relative) << href;
}

TEST(FindLinkedFile, FoundOnlyInsideTheExtract) {
    TempDir root;
    root.write("secreto.php.htm", "fuera");
    root.write("blog/a.php.htm", "a");
    root.write("blog/b.php.htm", "b");
    root.write("blog/b.php.htm#c", "b con almohadilla");
    root.write("blog/mi viaje.php.htm", "viaje");
    root.write("blog/%41.php.htm", "por ciento");
    root.write("blog/sub/c.php.htm", "c");
    // enlace points by absolute path at the file outside the extract, and dentro points at
    // a.php.htm inside it; the cases expect the first to be refused and the second to be followed.
    symlink((root.path() + "/secreto.php.htm").c_str(), (root.path() + "/blog/enlace.php.htm").c_str());
    symlink("a.php.htm", (root.path() + "/blog/dentro.php.htm").c_str());
    const std::string blog = root.path() + "/blog";

    struct Case { std::string link, page; };  // page relative to the extract; "" for none
    // The literal file "b.php.htm#c" wins over its cut name when it exists, while "A.PHP.HTM#c"
    // falls back to a.php.htm. A link is refused when any reading climbs: cut,
    // "a.php.htm#/../../secreto.php.htm" would name a.php.htm, yet it finds nothing. A missing
    // folder on the way, as in "nada/../", also finds nothing.
    const Case cases[] = {
        {"a.php.htm", "a.php.htm"},
        {"a.php.htm#comentarios", "a.php.htm"},
        {"a.php.htm?x=1#c", "a.php.htm"},
        {"A.PHP.HTM#c", "a.php.htm"},
        {"b.php.htm#c", "b.php.htm#c"},
        {"mi%20viaje.php.htm", "mi viaje.php.htm"},
        {"mi%20viaje.php.htm#c", "mi viaje.php.htm"},
        {"sub%2fc.php.htm", "sub/c.php.htm"},
        {"sub%5Cc.php.htm", "sub/c.php.htm"},
        {"%2541.php.htm", "%41.php.htm"},
        {"sub/../a.php.htm", "a.php.htm"},
        {"sub\\c.php.htm", "sub/c.php.htm"},
        {"dentro.php.htm", "a.php.htm"},
        {"enlace.php.htm", ""},
        {"enlace.php.htm#c", ""},
        {"nada/../a.php.htm", ""},
        {"../secreto.php.htm", ""},
        {"sub/../../secreto.php.htm", ""},
        {"..\\secreto.php.htm", ""},
        {"%2e%2e/secreto.php.htm", ""},
        {"..%2fsecreto.php.htm", ""},
        {"a.php.htm#/../../secreto.php.htm", ""},
        {"a.php.htm%00", ""},
        {"nada.php.htm", ""},
        {"nada.php.htm#a.php.htm", ""},
        {"sub", ""},
        {"#c", ""},
    };
    for (const Case& c : cases) {
        ExtractFiles files = extractFiles(GivenPath{blog});
        LinkedFile page = findLinkedFile(files, c.link);
        EXPECT_EQ(page.found, !c.page.empty()) << c.link;
        // A link through enlace names nothing, as one that climbs does.
        EXPECT_EQ(page.outside, c.link.rfind("enlace", 0) == 0) << c.link;
        if (!page.found || c.page.empty()) continue;
        // The path built for the link must read the same bytes as the expected file, and the
        // identity must match that file's.
        EXPECT_EQ(readFile(linkedFilePath(files.native, c.link, page).text), readFile(blog + "/" + c.page)) << c.link;
        FileIdentity expected;
        ASSERT_TRUE(identifyFile(blog + "/" + c.page, expected));
        EXPECT_EQ(page.identity, expected) << c.link;
    }
}

TEST(FindLinkedFile, RandomLinksNeverReachOutside) {
    TempDir root;
    root.write("secreto.php.htm", "fuera");
    root.write("blog/secreto.php.htm", "dentro");
    root.write("blog/sub/secreto.php.htm", "mas dentro");
    FileIdentity outside;
    ASSERT_TRUE(identifyFile(root.path() + "/secreto.php.htm", outside));
    const char* const pieces[] = {"..", ".", "sub", "/", "\\", "%2e", "%2E%2e", "%2f", "%5c", "%",
                                  "#", "?", "secreto.php.htm", "blog", "x"};
    std::mt19937 random(11);
    ExtractFiles files = extractFiles(GivenPath{root.path() + "/blog"});
    int found = 0;
    // The fixed seed keeps the 20000 links, each made of 1 to 8 of the 15 pieces, the same on
    // every run.
    for (int i = 0; i < 20000; ++i) {
        std::string link;
        for (int n = 1 + random() % 8; n > 0; --n) link += pieces[random() % (sizeof pieces / sizeof *pieces)];
        LinkedFile page = findLinkedFile(files, link);
        EXPECT_FALSE(page.found && page.identity == outside) << link;
        found += page.found;
    }
    EXPECT_GT(found, 100);  // the links do reach the pages inside
}

}  // namespace
