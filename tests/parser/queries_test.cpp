/*
 * Tests the tree queries over small parsed pages. They cover whether one tag matches a tag name
 * and selector, how findElement, findChild, findNextSibling and followPath move an iterator, and
 * attributeView on repeated names. The tests expect a failed find to leave the iterator where it
 * was, while followPath stops on its last successful step. A seeded random check holds
 * findElement, started from every node in several orders, against a plain walk over the node's run
 * of indices.
 */
#include "parser/queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>


namespace {

// The raw start tag of the node the iterator stands on, "" for none.
std::string at(const ElementIterator& it) { return it.valid() ? std::string(it.text()) : ""; }

// Whether the only child of the root matches: the searches test each node
// they pass this way.
bool onlyChildMatches(const ParsedPage& page, std::string_view tag, std::string_view selector) {
    // Starting on the root makes findChild look only at the root's direct children.
    ElementIterator it = pageTop(page);
    return findChild(tag, selector, it);
}

TEST(MatchesElement, SelectorFormsAgainstOneTag) {
    struct Case { std::string tag, wantedTag, selector; bool matches; };
    // The cases show the selector rules: tag and attribute names match case for case, the whole
    // value must match, and single quotes are not stripped. A selector with no value, "class" or
    // "class=", asks only that the attribute be present.
    const Case cases[] = {
        {"<div class=articulo>", "div", "class=articulo", true},
        {"<div class=\"articulo\">", "div", "class=articulo", true},
        {"<div  class=\"articulo\"  >", "div", " class = \"articulo\" ", true},
        {"<div class='articulo'>", "div", "class=articulo", false},
        {"<div CLASS=articulo>", "div", "class=articulo", false},
        {"<DIV class=articulo>", "div", "class=articulo", false},
        {"<div class=\"articulo destacado\">", "div", "class=articulo", false},
        {"<div class=\"\">", "div", "class", true},
        {"<div class=x>", "div", "class=", true},
        {"<div id=x>", "div", "class", false},
        {"<div id=x>", "div", "", true},
        {"<span class=articulo>", "div", "class=articulo", false},
    };
    for (const Case& c : cases) {
        ParsedPage page(c.tag + "</x>");
        EXPECT_EQ(onlyChildMatches(page, c.wantedTag, c.selector), c.matches) << c.tag << " / " << c.selector;
    }
}

TEST(MatchesElement, TextAndCommentNodesNeverMatch) {
    // The three inputs give a text node, a comment and a stray end tag; none matches, not even the
    // text that spells the tag name.
    for (const char* text : {"div", "<!-- div -->", "</div>"}) {
        EXPECT_FALSE(onlyChildMatches(ParsedPage(text), "div", "")) << text;
    }
}

TEST(FindElement, SearchesDownAndForwardButNeverUp) {
    ParsedPage page(
        "<body><div id=a><p><i><b><div class=articulo id=deep></div></b></i></p></div>"
        "<section><div id=s1><p>x</p></div><div id=s2><span class=t></span></div></section>"
        "<span class=t id=outside></span></body>");
    ElementIterator it = pageTop(page);
    // Started on the root, the search goes down through five enclosing tags to the div marked
    // deep.
    ASSERT_TRUE(findElement("div", "class=articulo", it));
    EXPECT_EQ(at(it), "<div class=articulo id=deep>");

    // Started on a found node, the same node is found again.
    ElementIterator again = it;
    ASSERT_TRUE(findElement("div", "class=articulo", again));
    EXPECT_EQ(again, it);

    // From s1: not inside it, but in its later sibling s2.
    ElementIterator s1 = pageTop(page);
    ASSERT_TRUE(findElement("div", "id=s1", s1));
    ElementIterator found = s1;
    // s1 holds only a p, so the span comes from s2, the later sibling searched along with its
    // descendants.
    ASSERT_TRUE(findElement("span", "class=t", found));
    EXPECT_EQ(at(found), "<span class=t>");

    // From s2's span the search never reaches the span after </section>.
    ElementIterator last = found;
    ASSERT_TRUE(findNextSibling("span", "", last) == false);
    ElementIterator s2child = s1.nextSibling().firstChild();
    ElementIterator stays = s2child;
    // The outside span is a later sibling of section, an ancestor of the start, so it lies beyond
    // the search and the iterator stays put.
    EXPECT_FALSE(findElement("span", "id=outside", stays));
    EXPECT_EQ(stays, s2child);
}

// The first match a walk of the node's stretch (the node, its descendants,
// its later siblings and theirs) finds, by hand.
NodeIndex walkedMatch(const ParsedPage& page, NodeIndex from, const ElementMatcher& wanted) {
    // The node's stretch is one run of indices in document order ending at chainEndOf. From the
    // root the walk starts at 1, since the root never matches.
    for (NodeIndex at = from == 0 ? 1 : from; at < page.chainEndOf(from); ++at) {
        if (wanted.matches({&page, at})) return at;
    }
    return noNode;
}

// Searches of one page share what they learn of it: from every node, in
// any order, they give what the walk gives.
TEST(FindElement, AnswersFromEveryNodeInAnyOrderAsTheWalkDoes) {
    std::mt19937 random(22);
    std::vector<std::string> pages = {
        "<div class=articulo><p class=tags><a>x</a></p></div><div class=articulo></div><p class=tags></p>",
        "<div><div class=articulo><div class=articulo><p class=tags></p></div></div></div><p class=tags>",
        "<p class=tags><div class=articulo></p></div>text<!-- c --><a></a>",
    };
    const char* pieces[] = {"<div class=articulo>", "</div>", "<p class=tags>", "</p>", "<a>", "</a>", "t", "<b>", "</b>"};
    for (int n = 0; n < 20; ++n) {
        std::string html;
        for (int i = 0; i < 60; ++i) html += pieces[random() % std::size(pieces)];
        pages.push_back(html);
    }
    const std::pair<const char*, const char*> selectors[] = {{"div", "class=articulo"}, {"p", "class=tags"}, {"a", ""}};
    for (const std::string& html : pages) {
        for (int order = 0; order < 3; ++order) {
            // Parsing the page again for each order gives each order of starts a page no earlier
            // search has touched.
            const ParsedPage page(html);
            std::vector<NodeIndex> starts(page.size());
            for (NodeIndex i = 0; i < page.size(); ++i) starts[i] = i;
            if (order == 1) std::reverse(starts.begin(), starts.end());
            // Ascending, descending and shuffled starts check that an answer does not depend on
            // which searches ran before it.
            if (order == 2) std::shuffle(starts.begin(), starts.end(), random);
            for (NodeIndex start : starts) {
                for (const auto& [tag, selector] : selectors) {
                    ElementIterator it{&page, start};
                    const NodeIndex found = findElement(tag, selector, it) ? it.index : noNode;
                    ASSERT_EQ(found, walkedMatch(page, start, ElementMatcher(tag, selector)))
                        << html << " from " << start << " for " << tag << " " << selector;
                }
            }
        }
    }
}

TEST(FindElement, RootIsNeverAMatchAndTheWalkStopsAtTheTreeEnd) {
    ParsedPage page("");
    ElementIterator it = pageTop(page);
    // On an empty page even an empty tag name and selector find nothing: the root alone is there,
    // and it never matches.
    EXPECT_FALSE(findElement("", "", it));
    EXPECT_EQ(it, pageTop(page));
    ParsedPage other("<p>a</p>text");
    ElementIterator top = pageTop(other);
    EXPECT_FALSE(findElement("div", "", top));
    EXPECT_EQ(top, pageTop(other));
}

TEST(FindChildAndSibling, OnlyDirectChildrenAndLaterSiblings) {
    ParsedPage page("<p id=par><b><a href=x>in b</a></b> <a id=1>1</a> <em>e</em> <a id=2>2</a></p>");
    ElementIterator paragraph = pageTop(page).firstChild();
    ElementIterator child = paragraph;
    // The a inside b is a grandchild, so findChild passes it by for a id=1.
    ASSERT_TRUE(findChild("a", "", child));
    EXPECT_EQ(at(child), "<a id=1>");
    // The em and the spaces between are skipped; only later siblings named a count.
    ASSERT_TRUE(findNextSibling("a", "", child));
    EXPECT_EQ(at(child), "<a id=2>");
    ElementIterator end = child;
    EXPECT_FALSE(findNextSibling("a", "", end));
    EXPECT_EQ(end, child);

    ElementIterator bold = paragraph;
    ASSERT_TRUE(findChild("b", "", bold));
    ElementIterator none = paragraph;
    EXPECT_FALSE(findChild("i", "", none));
    EXPECT_EQ(none, paragraph);
}

TEST(FollowPath, StopsOnTheLastStepThatSucceeded) {
    struct Case { std::string html; bool found; std::string endsOn; };
    const Case cases[] = {
        {"<div><h2><a href=x>t</a></h2></div>", true, "<a href=x>"},
        {"<div><h2><b><a>t</a></b></h2></div>", false, "<h2>"},
        {"<div><h3><a>t</a></h3></div>", false, "<div>"},
        {"<div><p><h2><a>t</a></h2></p></div>", false, "<div>"},
    };
    for (const Case& c : cases) {
        ParsedPage page(c.html);
        ElementIterator it = pageTop(page).firstChild();
        // Each step must be a direct child. In the second case a sits under b, and in the fourth
        // h2 sits under p, so the walk stops on the last node it reached.
        EXPECT_EQ(followPath("h2/a", it), c.found) << c.html;
        EXPECT_EQ(at(it), c.endsOn) << c.html;
    }
}

TEST(Attribute, DuplicateNamesTakeTheFirstValue) {
    ParsedPage page("<a href=\"../uno.htm\" HREF=x href=\"../dos.htm\">t</a>");
    ElementIterator link = pageTop(page).firstChild();
    std::string_view value;
    EXPECT_TRUE(attributeView(link, "href", value));
    EXPECT_EQ(value, "../uno.htm");
    // HREF is its own name, as names keep their case; a missing name returns false with the value
    // emptied.
    EXPECT_TRUE(attributeView(link, "HREF", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(attributeView(link, "title", value));
    EXPECT_EQ(value, "");
}

}  // namespace
