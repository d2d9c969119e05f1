// The guard must count open elements exactly as htmlcxx opens and closes
// them, or it would refuse pages that parse fine (or let through ones that
// do not). It is checked against the parser itself.
#include "extract/nesting_guard.h"

#include <gtest/gtest.h>

#include <random>

#include "depth_recording_parser.h"

namespace {

// The reference depth is the deepest value DepthRecordingParser records during parseTree, which
// the guard must equal.
size_t parserDepth(const std::string& text) {
    DepthRecordingParser parser;
    parser.parseTree(text);
    return parser.deepest;
}

// The cases aim at the places where counting could drift from the parser. They cover text inside
// script, style, textarea and plaintext, comments, doctype, CDATA and processing parts, and quoted
// attributes holding >. They also cover mismatched, stray or unclosed tags, a zero byte, and
// non-ASCII bytes in tag names.
TEST(DeepestNesting, AgreesWithTheParserOnTrickyMarkup) {
    const std::string cases[] = {
        "",
        "plain text",
        "<div><p>uno<br>dos<br />tres</p></div>",
        "<a><b><c></a><d>",
        "<DIV><div></Div></DIV>",
        "<div></span></div>",
        "<ul><li>1<li>2<li>3</ul><p>",
        "<script>if (a < b) { x = '<div><div>'; }</script><p>",
        "<script><!-- </script> --></script><i>",
        "<SCRIPT>a</script ><b>",
        "<style>p{}</STYLE   x><em>",
        "<textarea><div><div></textarea><div>",
        "<plaintext><div></plaintext><div>",
        "<!-- <div> -- ><div> --><span>",
        "<!DOCTYPE html><![CDATA[<div>]]><p>",
        "<?xml <div>?><% <div> %><p>",
        "<div title=\"a>b\" alt='c>d' x=>y><p>",
        "<div a=\"unclosed><p><q>",
        "</ div><div></>x<div>",
        "<div><p",
        "<div><",
        "<a1b2><a1b2></a1b2 junk>",
        "<h1><h2></h1></h2><h3>",
        std::string("<div>\0<div>", 11),
        "<di\xe9v><di\xe9v>",
        "<script",
        "<script></scr",
        "<div><!--",
    };
    for (const std::string& text : cases) {
        // A limit of 1000 is above every case, so the count is never cut short.
        EXPECT_EQ(deepestNesting(text, 1000), parserDepth(text)) << text;
    }
}

TEST(DeepestNesting, AgreesWithTheParserOnRandomTagSoup) {
    const char* pieces[] = {"<div>", "</div>", "<p>", "</p>", "<br />", "<DIV class=\"x>y\">", "</span>",
                            "<script>", "</script>", "<!--", "-->", "text ", "<", ">", "\"", "'", "=",
                            "<b", "</", "<!x>", "<style>", "</STYLE>", " ", "<i>", "</I>"};
    // With a fixed seed, each round uses up to 59 pieces, and ASSERT stops at the first
    // disagreement.
    std::mt19937 random(20081);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += pieces[random() % (sizeof pieces / sizeof *pieces)];
        ASSERT_EQ(deepestNesting(text, 1000), parserDepth(text)) << text;
    }
}

TEST(DeepestNesting, StopsCountingPastTheLimitAndStaysLinear) {
    std::string deep;
    for (int i = 0; i < 1000000; ++i) deep += "<span>";
    // Past the limit the count stops at limit + 1: a million nested spans under a limit of 10000
    // report 10001.
    EXPECT_EQ(deepestNesting(deep, 10000), 10001u);

    // Many unmatched end tags under a deep stack cost nothing each.
    std::string unmatched;
    for (int i = 0; i < 10000; ++i) unmatched += "<div>";
    for (int i = 0; i < 1000000; ++i) unmatched += "</p>";
    // The million </p> tags after 10000 open divs leave the deepest value at 10000. That is
    // exactly the limit, so it is not turned into 10001.
    EXPECT_EQ(deepestNesting(unmatched, 10000), 10000u);
}

}  // namespace
