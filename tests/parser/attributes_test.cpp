/*
 * Checks the reference attribute steps case by case. It then checks findAttribute, which reads the
 * raw tag text, on a very long tag and against buildAttributeTable on thousands of seeded random
 * tags. The expected tables fix the rules the lookup must keep: names keep their case, the first
 * duplicate wins, single quotes stay in values, and a tag without '>' is read to its end.
 */
#include "parser/attributes.h"

#include <gtest/gtest.h>

#include <random>

#include "parser/attribute_table_reference.h"

namespace {

TEST(TrimQuoted, Cases) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {" \"x\" ", "x"}, {"\"x", "x"},     {"x\"", "x\""},
        {"   ", ""},       {"\"\"", ""},     {"\"", ""},       {"\t x \t", "\t x \t"},
        {"  a b  ", "a b"}, {"\"a\"\"", "a\""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(trimQuoted(input), expected) << input;
}

TEST(SplitSelector, Forms) {
    struct Case { std::string selector, name, value; };
    const Case cases[] = {
        {"class=articulo", "class", "articulo"},
        {"class = \"articulo\"", "class", "articulo"},
        {"class=", "class", ""},
        {"class", "class", ""},
        {"", "", ""},
        {"a=b=c", "a", "b=c"},
    };
    for (const Case& c : cases) {
        std::string name, value;
        splitSelector(c.selector, name, value);
        EXPECT_EQ(name, c.name) << c.selector;
        EXPECT_EQ(value, c.value) << c.selector;
        // The string_view overload from the program's own attribute code must split every selector
        // exactly as the reference does.
        std::string_view nameView, valueView;
        splitSelector(std::string_view(c.selector), nameView, valueView);
        EXPECT_EQ(nameView, c.name) << c.selector;
        EXPECT_EQ(valueView, c.value) << c.selector;
    }
}

TEST(NextAttributeToken, OnlyTheFirstQuotedStretchProtectsSpaces) {
    struct Case { std::string rest, token, left; };
    // In the last case the first quoted stretch closes before the first space, so the cut falls at
    // that space. The second stretch, "2 3", is left whole for the next call.
    const Case cases[] = {
        {"a b c", "a", "b c"},
        {"class=\"uno dos\" id=x", "class=\"uno dos\"", "id=x"},
        {"solo", "solo", ""},
        {"x=\"sin cierre y mas", "x=\"sin cierre y mas", ""},
        {"a=\"1\" b=\"2 3\"", "a=\"1\"", "b=\"2 3\""},
    };
    for (const Case& c : cases) {
        std::string rest = c.rest;
        EXPECT_EQ(nextAttributeToken(rest), c.token) << c.rest;
        EXPECT_EQ(rest, c.left) << c.rest;
    }
}

TEST(BuildAttributeTable, QuotingCaseAndDuplicates) {
    struct Case { std::string tag; AttributeTable table; };
    // Traced through buildAttributeTable, <img src="a.jpg"/> gives the value a.jpg"/: it loses its
    // opening quote but, ending in '/', keeps the closing one. <p class="tags has no '>', so the
    // text runs to its end.
    const Case cases[] = {
        {"<div class=articulo>", {{"class", "articulo"}}},
        {"<div class=\"articulo\">", {{"class", "articulo"}}},
        {"<div   class=\"articulo\"   >", {{"class", "articulo"}}},
        {"<div class='articulo'>", {{"class", "'articulo'"}}},
        {"<div CLASS=articulo>", {{"CLASS", "articulo"}}},
        {"<a href=\"uno\" href=\"dos\">", {{"href", "uno"}}},
        {"<div class=\"articulo destacado\" id=x>", {{"class", "articulo destacado"}, {"id", "x"}}},
        {"<input checked disabled=>", {{"checked", ""}, {"disabled", ""}}},
        {"<img src=\"a.jpg\"/>", {{"src", "a.jpg\"/"}}},
        {"<br>", {}},
        {"", {}},
        {"<p class=\"tags", {{"class", "tags"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(buildAttributeTable(c.tag), c.table) << c.tag;
}

TEST(FindAttribute, ManyAttributesAndAStrayQuoteStayLinear) {
    // About 200000 attributes put a199999 at the far end of the tag, and the final x=" holds a
    // quote that never closes.
    std::string tag = "<div";
    for (int i = 0; i < 200000; ++i) tag += " a" + std::to_string(i) + "=v";
    tag += " x=\">";
    std::string_view value;
    EXPECT_TRUE(findAttribute(tag, "a199999", value));
    EXPECT_EQ(value, "v");
    EXPECT_TRUE(findAttribute(tag, "x", value));  // x=" : a lone opening quote is dropped
    EXPECT_EQ(value, "");
    EXPECT_FALSE(findAttribute(tag, "y", value));
}

}  // namespace

namespace {

// Lookups read the tag text directly; they must answer what the table holds.
TEST(FindAttribute, AgreesWithTheTable) {
    // Soup, and tags made of whole attributes like real pages have them.
    const char* pieces[] = {"a", "class", "=", "\"", "'", " ", "  ", "x y", "href", "=\"", "\" ", "<", ">", "CLASS"};
    const char* attributes[] = {" class=\"x\"", " href=\"a.php?b=c&d\"", " a=y", " a", " x=\"\"", "  y=", " /",
                                " class=\"x y\"", " =\"a\"", " \"a\"", " CLASS=\"z\"", " a=\"1\"2", "\n", "\ty=1"};
    // A fixed seed keeps the 10000 tags the same from run to run, so a tag printed with a failure
    // can be reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 10000; ++round) {
        std::string tag = "<div";
        int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) {
            // Odd rounds join whole attributes, as real pages write them; even rounds join loose
            // pieces, quotes and '=' included.
            tag += round % 2 ? attributes[random() % (sizeof attributes / sizeof *attributes)]
                             : pieces[random() % (sizeof pieces / sizeof *pieces)];
        }
        // Every seventh round leaves the tag without '>', so both readings run to the end of the
        // string.
        if (round % 7 != 0) tag += ">";
        AttributeTable table = buildAttributeTable(tag);
        // The empty name is probed too. It is found only where the table holds an empty name, as
        // the attribute ="a" gives.
        for (const char* name : {"a", "class", "href", "CLASS", "", "x", "y"}) {
            std::string_view value;
            bool found = findAttribute(tag, name, value);
            auto entry = table.find(name);
            ASSERT_EQ(found, entry != table.end()) << tag << " / " << name;
            if (found) {
                ASSERT_EQ(std::string(value), entry->second) << tag << " / " << name;
            }
        }
    }
}

}  // namespace
