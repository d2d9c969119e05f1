#include "export/upload_links.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// The HTML of a chain as the export rebuilds it.
std::string rebuildHtml(ElementIterator first) {
    UploadLinks links;
    std::string out;
    rebuildHtmlInto(first, out, &links);
    return out;
}

// The inner HTML of the first element of `html`, so rebuilt.
std::string innerOfFirst(const std::string& html) {
    ParsedPage page(html);
    return rebuildHtml(pageTop(page).firstChild().firstChild());
}

TEST(UploadLinks, ImageRewriting) {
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
         "<p><a href=\"/wp-content/uploads/grande.jpg\"><img src=\"/wp-content/uploads/peque.jpg\" align=\"derecha\" "
         "alt=\"\" /></a></p>"},
        {"<img src=\"../upload/Foto%20Uno.JPG\">",
         "<img src=\"/wp-content/uploads/Foto%20Uno.JPG\" align=\"\" alt=\"\" />"},
    };
    for (const auto& [inner, expected] : cases) {
        EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"), expected) << inner;
    }
}

// Each image and link is told with the decision taken and the value it
// was taken on, whatever the case of its name.
TEST(UploadLinks, TellsWhyEachImageAndLinkIsOrIsNotRepointed) {
    struct Told : UploadLinksObserver {
        std::vector<std::tuple<std::string, Repointing, std::string>> seen;
        void imageRebuilt(const ElementIterator&, Repointing how, std::string_view value) override {
            seen.emplace_back("img", how, std::string(value));
        }
        void linkRebuilt(const ElementIterator&, Repointing how, std::string_view value) override {
            seen.emplace_back("a", how, std::string(value));
        }
    };
    const std::tuple<std::string, std::string, Repointing, std::string> cases[] = {
        {"<img src=\"../upload/foto.jpg\">", "img", Repointing::repointed, "foto.jpg"},
        {"<IMG src=\"../upload/foto.jpg\">", "img", Repointing::notLowerCaseTag, "../upload/foto.jpg"},
        {"<img SRC=\"../upload/foto.jpg\">", "img", Repointing::noLowerCaseAttribute, "../upload/foto.jpg"},
        {"<img src=\"http://x.example/foto.jpg\">", "img", Repointing::notIntoUpload, "http://x.example/foto.jpg"},
        {"<img alt=\"../upload/x\">", "img", Repointing::noLowerCaseAttribute, ""},
        {"<img alt=\"x\">", "img", Repointing::notIntoUpload, ""},
        {"<a href=\"../upload/plano.pdf\">p</a>", "a", Repointing::repointed, "plano.pdf"},
        {"<A HREF=\"otra.php.htm\">o</A>", "a", Repointing::notLowerCaseTag, "otra.php.htm"},
        {"<a href=\"otra.php.htm\">o</a>", "a", Repointing::notIntoUpload, "otra.php.htm"},
    };
    for (const auto& [html, tag, how, value] : cases) {
        ParsedPage page("<div>" + html + "<p>x</p></div>");
        Told told;
        UploadLinks links(&told);
        std::string out;
        rebuildHtmlInto(pageTop(page).firstChild().firstChild(), out, &links);
        ASSERT_EQ(told.seen.size(), 1u) << html;
        EXPECT_EQ(std::get<0>(told.seen[0]), tag) << html;
        EXPECT_EQ(std::get<1>(told.seen[0]), how) << html;
        EXPECT_EQ(std::get<2>(told.seen[0]), value) << html;
        // Told or not, the same HTML.
        EXPECT_EQ(out, innerOfFirst("<div>" + html + "<p>x</p></div>")) << html;
    }
}

// A link into upload keeps its own text: only where its href starts
// changes, at the first href="../upload/ or href=../upload/ of the tag.
TEST(UploadLinks, UploadLinkRewriting) {
    const std::pair<std::string, std::string> cases[] = {
        {"<a href=\"../upload/2008/plano.pdf\">plano</a>", "<a href=\"/wp-content/uploads/2008/plano.pdf\">plano</a>"},
        {"<a title=\"ver\" href=../upload/2008/plano.pdf>x</a>",
         "<a title=\"ver\" href=/wp-content/uploads/2008/plano.pdf>x</a>"},
        {"<a class=\"f\" href=\"../upload/a.jpg\" target=_blank rel=x>y</a>",
         "<a class=\"f\" href=\"/wp-content/uploads/a.jpg\" target=_blank rel=x>y</a>"},
        {"<a data-href=\"x\" href=\"../upload/a.pdf\">y</a>", "<a data-href=\"x\" href=\"/wp-content/uploads/a.pdf\">y</a>"},
        // Byte for byte, the first occurrence is re-pointed, wherever it is.
        {"<a data-href=../upload/b.pdf href=\"../upload/a.pdf\">y</a>",
         "<a data-href=/wp-content/uploads/b.pdf href=\"../upload/a.pdf\">y</a>"},
        // The value the table reads starts so, but neither form stands in the tag.
        {"<a href = \"../upload/a.pdf\">y</a>", "<a href = \"../upload/a.pdf\">y</a>"},
        {"<a href='../upload/a.pdf'>y</a>", "<a href='../upload/a.pdf'>y</a>"},
        {"<A HREF=\"../upload/a.pdf\">y</A>", "<A HREF=\"../upload/a.pdf\">y</A>"},
        {"<a href=\"../../upload/a.pdf\">y</a>", "<a href=\"../../upload/a.pdf\">y</a>"},
        {"<a href=\"http://x.example/upload/a.pdf\">y</a>", "<a href=\"http://x.example/upload/a.pdf\">y</a>"},
        {"<a href=\"../otra.php.htm\">y</a>", "<a href=\"../otra.php.htm\">y</a>"},
        {"<a name=\"../upload/a.pdf\">y</a>", "<a name=\"../upload/a.pdf\">y</a>"},
    };
    for (const auto& [inner, expected] : cases) {
        EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"), expected) << inner;
    }
}

// Deep in nested elements, an image is still re-pointed.
TEST(UploadLinks, DeepNestingNeedsNoRecursion) {
    std::string open, close;
    for (int i = 0; i < 20000; ++i) {
        open += "<span>";
        close += "</span>";
    }
    const std::string inner = open + "<img src=\"../upload/x.jpg\">" + close;
    EXPECT_EQ(innerOfFirst("<div>" + inner + "</div>"),
              open + "<img src=\"/wp-content/uploads/x.jpg\" align=\"\" alt=\"\" />" + close);
}

// Text that reads like a tag's name is no tag: the rewriter leaves it.
TEST(UploadLinks, OnlyTagsAreRewritten) {
    struct Collect : HtmlSink {
        std::string out;
        void append(std::string_view piece) override { out.append(piece); }
    } sink;
    struct Count : UploadLinksObserver {
        int told = 0;
        void imageRebuilt(const ElementIterator&, Repointing, std::string_view) override { ++told; }
        void linkRebuilt(const ElementIterator&, Repointing, std::string_view) override { ++told; }
    } count;
    ParsedPage page("<div>a<img src=\"../upload/x.jpg\">img</div>");
    UploadLinks links(&count);
    HtmlPieces pieces(sink);
    const ElementIterator text = pageTop(page).firstChild().firstChild();
    EXPECT_FALSE(links.rewrite(text, pieces));
    EXPECT_TRUE(links.rewrite(text.nextSibling(), pieces));
    ASSERT_TRUE(text.nextSibling().nextSibling().valid());  // "img", the image flattened by </div>
    EXPECT_FALSE(links.rewrite(text.nextSibling().nextSibling(), pieces));
    pieces.flush();
    EXPECT_EQ(sink.out, "<img src=\"/wp-content/uploads/x.jpg\" align=\"\" alt=\"\" />");
    EXPECT_EQ(count.told, 1);
}

}  // namespace

