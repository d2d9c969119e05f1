#include "text/rebuild_html.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The inner HTML of the first element of `html`.
std::string innerOfFirst(const std::string& html) {
    ParsedPage page(html);
    return rebuildHtml(firstChildOf(firstChildOf(pageTop(page))));
}

TEST(RebuildHtml, ImageRewriting) {
    const std::pair<std::string, std::string> cases[] = {
        {"<img src=\"../upload/2007/foto.jpg\" class=\"izquierda\" width=\"300\">",
         "<img src=\"/wp-content/uploads/2007/foto.jpg\" align=\"izquierda\" alt=\"\" />"},
        {"<img src=../upload/foto.jpg alt=\"Una foto\" title=t>",
         "<img src=\"/wp-content/uploads/foto.jpg\" align=\"\" alt=\"\" />"},
        {"<img src=\"../upload/\">", "<img src=\"/wp-content/uploads/\" align=\"\" alt=\"\" />"},
        {"<img src=\"../../upload/foto.jpg\">", "<img src=\"../../upload/foto.jpg\">"},
        {"<img src=\"http://x.example/upload/foto.jpg\">", "<img src=\"http://x.example/upload/foto.jpg\">"},
        {"<img alt=\"sin src\">", "<img alt=\"sin src\">"},
        {"<IMG src=\"../upload/foto.jpg\">", "<IMG src=\"../upload/foto.jpg\">"},
        {"<img SRC=\"../upload/foto.jpg\">", "<img SRC=\"../upload/foto.jpg\">"},
        {"<p><a href=\"../upload/grande.jpg\"><img src=\"../upload/peque.jpg\" class=derecha /></a></p>",
         "<p><a href=\"../upload/grande.jpg\"><img src=\"/wp-content/uploads/peque.jpg\" align=\"derecha\" alt=\"\" /></a></p>"},
        {"<img src=\"../upload/Foto%20Uno.JPG\">",
         "<img src=\"/wp-content/uploads/Foto%20Uno.JPG\" align=\"\" alt=\"\" />"},
    };
    for (const auto& [inner, expected] : cases) {
        EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"), expected) << inner;
    }
}

TEST(RebuildHtml, WithoutImagesGivesTheParsersTextExactly) {
    const std::string inner =
        "\r\n<p class=x>Caf\xe9 &amp; <b>t\xe9</b><br>\r\n</p><!-- nota --><script>if (a<b) x();</script>"
        "<ul><li>uno<li>dos</ul></span>texto final";
    EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"), inner);
}

TEST(RebuildHtml, NoNodeAndChains) {
    EXPECT_EQ(rebuildHtml(ElementIterator{}), "");
    ParsedPage page("uno<b>dos</b>tres");
    EXPECT_EQ(rebuildHtml(firstChildOf(pageTop(page))), "uno<b>dos</b>tres");
    // From a node in the middle, only it and its later siblings.
    EXPECT_EQ(rebuildHtml(nextSiblingOf(firstChildOf(pageTop(page)))), "<b>dos</b>tres");
}

TEST(RebuildHtml, DeepNestingNeedsNoRecursion) {
    std::string open, close;
    for (int i = 0; i < 20000; ++i) {
        open += "<span>";
        close += "</span>";
    }
    const std::string inner = open + "<img src=\"../upload/x.jpg\">" + close;
    EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"),
              open + "<img src=\"/wp-content/uploads/x.jpg\" align=\"\" alt=\"\" />" + close);
}

}  // namespace
