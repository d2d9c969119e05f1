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

// No value leaves its attribute: the source ends at its first '"', as a
// browser reads it, and a '"' kept in the source or the alignment is written
// "&quot;". Every other byte of them stays.
TEST(UploadLinks, ValuesStayInsideTheirAttribute) {
    const std::pair<std::string, std::string> cases[] = {
        // A single-quoted class holding '"': live script once written raw.
        {"<img src=\"../upload/a.jpg\" class='x\" onerror=\"alert(3)//'>",
         "<img src=\"/wp-content/uploads/a.jpg\" align=\"'x&quot; onerror=&quot;alert(3)//'\" alt=\"\" />"},
        {"<img src=\"../upload/a.jpg\" class='a\"><script>alert(1)</script>'>",
         "<img src=\"/wp-content/uploads/a.jpg\" align=\"'a&quot;><script>alert(1)</script>'\" alt=\"\" />"},
        {"<img src=\"../upload/a.jpg\" class='>'>", "<img src=\"/wp-content/uploads/a.jpg\" align=\"'>'\" alt=\"\" />"},
        // What the attribute reading takes past the closing quote.
        {"<img src=\"../upload/a.jpg\"/>", "<img src=\"/wp-content/uploads/a.jpg\" align=\"\" alt=\"\" />"},
        {"<img src=\"../upload/a.jpg\"alt=\"\">", "<img src=\"/wp-content/uploads/a.jpg\" align=\"\" alt=\"\" />"},
        {"<img src=\"../upload/a.jpg\"\nalt=\"x\" class=c>",
         "<img src=\"/wp-content/uploads/a.jpg\" align=\"c\" alt=\"\" />"},
        // Unquoted, the value's own '"' ends the source too.
        {"<img src=../upload/a\"b.jpg>", "<img src=\"/wp-content/uploads/a\" align=\"\" alt=\"\" />"},
        // Every other byte as before: references, '<', '>', '&' and spaces.
        {"<img src=\"../upload/a&amp;b <c>.gif\" class=\"iz&quot;q\">",
         "<img src=\"/wp-content/uploads/a&amp;b <c>.gif\" align=\"iz&quot;q\" alt=\"\" />"},
        {"<img src=\"../upload/a.jpg\" class=\"x\" y\">",
         "<img src=\"/wp-content/uploads/a.jpg\" align=\"x\" alt=\"\" />"},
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


namespace {

// Every reference into upload of the first tag inside a div, as
// "attribute=address:fate".
std::vector<std::string> referencesOf(const std::string& tag) {
    ParsedPage page("<div>" + tag + "</div>");
    std::vector<UploadReference> found;
    uploadReferencesOf(pageTop(page).firstChild().firstChild(), found);
    std::vector<std::string> shown;
    for (const UploadReference& reference : found) {
        const char* fate = reference.fate == UploadReferenceFate::repointed ? "repointed"
                           : reference.fate == UploadReferenceFate::dropped ? "dropped"
                                                                            : "relative";
        shown.push_back(std::string(reference.attribute) + "=" + reference.address + ":" + fate);
    }
    return shown;
}

using Shown = std::vector<std::string>;

// Which references into upload a tag holds, read as a browser reads them,
// and which of them the rewrite leaves relative.
TEST(UploadReferences, EveryFormAndWhatTheRewriteDoesWithIt) {
    const std::pair<std::string, Shown> cases[] = {
        // What the rewrite takes.
        {"<img src=\"../upload/a.jpg\" class=x>", {"src=../upload/a.jpg:repointed"}},
        {"<img src=\"../upload/a.jpg\" srcset=\"../upload/a2.jpg 2x\">",
         {"src=../upload/a.jpg:repointed", "srcset=../upload/a2.jpg:dropped"}},
        {"<a href=\"../upload/a.pdf\" style=\"background: url('../upload/f.png')\">",
         {"href=../upload/a.pdf:repointed", "style=../upload/f.png:relative"}},
        {"<a href=../upload/a.pdf>", {"href=../upload/a.pdf:repointed"}},
        // Forms it does not take.
        {"<img src='../upload/a.jpg'>", {"src=../upload/a.jpg:relative"}},
        {"<img\nsrc=\"../upload/a.jpg\">", {"src=../upload/a.jpg:relative"}},
        {"<img src = \"../upload/a.jpg\">", {"src=../upload/a.jpg:relative"}},
        {"<IMG SRC=\"../upload/a.jpg\">", {"SRC=../upload/a.jpg:relative"}},
        {"<img src=\"./../upload/a.jpg\">", {"src=./../upload/a.jpg:relative"}},
        {"<img src=\"../../UPLOAD/a.jpg\">", {"src=../../UPLOAD/a.jpg:relative"}},
        {"<a href='../upload/a.pdf'>", {"href=../upload/a.pdf:relative"}},
        {"<A HREF=\"../upload/a.pdf\">", {"HREF=../upload/a.pdf:relative"}},
        {"<a\thref=\"../upload/a.pdf\">", {"href=../upload/a.pdf:relative"}},
        // The first href="../upload/ of the tag is re-pointed, not the link's own.
        {"<a title=\"href=../upload/b\" href=\"../upload/a.pdf\">", {"href=../upload/a.pdf:relative"}},
        // Other tags and attributes.
        {"<embed src=\"../upload/v.swf\">", {"src=../upload/v.swf:relative"}},
        {"<object data=\"../upload/v.swf\">", {"data=../upload/v.swf:relative"}},
        {"<param name=\"movie\" value=\"../upload/v.swf\">", {"value=../upload/v.swf:relative"}},
        {"<video src=\"../upload/v.mp4\" poster=\"../upload/p.jpg\">",
         {"src=../upload/v.mp4:relative", "poster=../upload/p.jpg:relative"}},
        {"<audio src=../upload/s.mp3>", {"src=../upload/s.mp3:relative"}},
        {"<source src=\"../upload/v.webm\" type=\"video/webm\">", {"src=../upload/v.webm:relative"}},
        {"<td background=\"../upload/fondo.gif\">", {"background=../upload/fondo.gif:relative"}},
        {"<div style=\"color:red;BACKGROUND:URL( &quot;../upload/f.png&quot; )\">", {"style=../upload/f.png:relative"}},
        {"<p style=\"background:url(../upload/a.png), url(../upload/b.png)\">",
         {"style=../upload/a.png:relative", "style=../upload/b.png:relative"}},
        {"<img srcset=\"../upload/a.jpg 1x,../upload/b.jpg 2x\" src=\"http://x.example/c.jpg\">",
         {"srcset=../upload/a.jpg:relative", "srcset=../upload/b.jpg:relative"}},
        // References decoded as a browser decodes them.
        {"<embed src=\"&#46;&#x2E;/upload/v&amp;w.swf\">", {"src=../upload/v&w.swf:relative"}},
        // No reference into upload: elsewhere, from the root, not a file, a
        // later repeated name, a value that names no file.
        {"<img src=\"http://x.example/upload/a.jpg\">", {}},
        {"<img src=\"/upload/a.jpg\">", {}},
        {"<img src=\"uploads/a.jpg\" alt=\"../upload/a.jpg\">", {}},
        {"<img src=\"x.jpg\" src=\"../upload/a.jpg\">", {}},
        {"<input value=\"../upload/a.jpg\">", {}},
        {"<p>../upload/a.jpg</p>", {}},
        {"<a href=\"#upload/a\">", {}},
    };
    for (const auto& [tag, expected] : cases) {
        EXPECT_EQ(referencesOf(tag), expected) << tag;
    }
}

// Told of each reference left relative, in every tag rebuilt.
TEST(UploadReferences, ToldOfEachLeftRelative) {
    struct Told : UploadLinksObserver {
        std::vector<std::string> seen;
        void uploadReferenceLeftRelative(const ElementIterator& tag, const UploadReference& reference) override {
            seen.push_back(std::string(tag.tagName()) + " " + reference.address);
        }
    } told;
    ParsedPage page("<div><object data=\"../upload/v.swf\"><param name=m value=\"../upload/v.swf\"></object>"
                    "<img src=\"../upload/a.jpg\"><IMG SRC=\"../upload/b.jpg\"></div>");
    UploadLinks links(&told);
    std::string out;
    rebuildHtmlInto(pageTop(page).firstChild().firstChild(), out, &links);
    EXPECT_EQ(told.seen, (std::vector<std::string>{"object ../upload/v.swf", "param ../upload/v.swf",
                                                     "IMG ../upload/b.jpg"}));
}

// The file a re-pointed value names, as a browser reads the value.
TEST(UploadReferences, NameAsRead) {
    const std::pair<std::string, std::string> cases[] = {
        {"a.jpg", "a.jpg"},
        {"a.jpg\"/", "a.jpg"},
        {"a.jpg\"alt=\"", "a.jpg"},
        {"a.jpg\"\nalt=\"", "a.jpg"},
        {"a&amp;b.gif", "a&b.gif"},
        {"caf&eacute;&#46;jpg", "caf\xe9.jpg"},
        {"a&#x2013;b&#8364;.jpg", "a\x96" "b\x80.jpg"},
        {"a&nope;&#x110000;&#;&amp", "a&nope;&#x110000;&#;&amp"},
        {"a&#38b", "a&b"},
        // A browser drops tabs and line ends anywhere, and spaces at the end.
        {"a.jpg\n\"", "a.jpg"},
        {"2008/\r\na\t.jpg  \"", "2008/a.jpg"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(uploadNameAsRead(value), name) << value;
}

}  // namespace
