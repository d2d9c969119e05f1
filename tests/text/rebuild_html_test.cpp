#include "text/rebuild_html.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rewrites every <b> as <strong>, its content and end tag kept as parsed.
struct Strong : NodeRewriter {
    bool rewrite(const ElementIterator& at, HtmlPieces& out) override {
        if (at.tagName() != "b") return false;
        out.other("<strong>");
        return true;
    }
};

std::string rebuilt(ElementIterator first, NodeRewriter* rewriter = nullptr) {
    std::string out;
    rebuildHtmlInto(first, out, rewriter);
    return out;
}

TEST(RebuildHtml, WithoutARewriterGivesTheParsersTextExactly) {
    const std::string inner =
        "\r\n<p class=x>Caf\xe9 &amp; <b>t\xe9</b><br>\r\n</p><!-- nota --><script>if (a<b) x();</script>"
        "<ul><li>uno<li>dos</ul></span><img src=\"../upload/x.jpg\">texto final";
    ParsedPage page("<div>" + inner + "</div>");
    EXPECT_EQ(rebuilt(pageTop(page).firstChild().firstChild()), inner);
}

// Only the tags the caller's rewriter takes change, and only their own
// text; text nodes, comments and end tags are never handed to it.
TEST(RebuildHtml, TheCallersRewriterDecidesEachTag) {
    ParsedPage page("<div>uno <b class=x>dos</b> <!-- <b> --><i>b</i></div>");
    Strong strong;
    EXPECT_EQ(rebuilt(pageTop(page).firstChild().firstChild(), &strong),
              "uno <strong>dos</b> <!-- <b> --><i>b</i>");
}

TEST(RebuildHtml, NoNodeAndChains) {
    EXPECT_EQ(rebuilt(ElementIterator{}), "");
    ParsedPage page("uno<b>dos</b>tres");
    EXPECT_EQ(rebuilt(pageTop(page).firstChild()), "uno<b>dos</b>tres");
    // From a node in the middle, only it and its later siblings.
    EXPECT_EQ(rebuilt(pageTop(page).firstChild().nextSibling()), "<b>dos</b>tres");
}

TEST(RebuildHtml, DeepNestingNeedsNoRecursion) {
    std::string open, close;
    for (int i = 0; i < 20000; ++i) {
        open += "<span>";
        close += "</span>";
    }
    ParsedPage page("<div>" + open + "<b>x</b>" + close + "</div>");
    Strong strong;
    EXPECT_EQ(rebuilt(pageTop(page).firstChild().firstChild(), &strong), open + "<strong>x</b>" + close);
}

}  // namespace
