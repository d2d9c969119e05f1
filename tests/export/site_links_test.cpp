#include "export/site_links.h"

#include <gtest/gtest.h>

#include <string>

#include "export/post_items.h"
#include "test_support.h"

namespace {

const std::string site = "http://a.es/blog";
const std::string u = site + "/wp-content/uploads/rozovurar/";

// Stands in for the links between articles: each href offered becomes
// OFFERED.
class MarkOffered : public ArticleLinkRewrite {
public:
    bool rewrite(const ElementIterator& link, const SiteExport&, UploadLinksObserver*, ValueEdit& edit) override {
        std::string_view href;
        if (!firstAttributeValue(link.text(), "href", href) || href.find("upload") != std::string_view::npos) {
            return false;
        }
        edit.start = static_cast<size_t>(href.data() - link.text().data());
        edit.end = edit.start + href.size();
        edit.value = "OFFERED";
        return true;
    }
};

struct SiteRewrite {
    TempDir dir;
    ExtractFiles files;
    ExportPlan plan;
    std::unique_ptr<SiteExport> context;
    SiteRewrite() {
        files = extractFiles(GivenPath{dir.makeDirectory("blog")});
        plan.files = &files;
        plan.siteAddress = site;
        for (const char* name : {"2008/x.jpg", "a.jpg", "b.jpg", "a&b.gif", "v.swf", "doc.pdf"}) {
            dir.write("blog/upload/" + std::string(name), "\xFF\xD8\xFF");
        }
        context = std::make_unique<SiteExport>(plan);
        context->articleLinks = std::make_unique<MarkOffered>();
    }
    // The inner HTML of the first element of `html`, rebuilt for the site.
    std::string inner(const std::string& html) {
        const ParsedPage page(html);
        SiteLinks links(nullptr, *context);
        std::string out;
        rebuildHtmlInto(pageTop(page).firstChild().firstChild(), out, &links);
        return out;
    }
};

TEST(SiteLinks, OnlyTheAddressChangesExceptInTheImageTheDefaultRebuilds) {
    SiteRewrite rewrite;
    const std::pair<std::string, std::string> cases[] = {
        // The image the default mode rebuilds keeps that shape.
        {"<img src=\"../upload/2008/x.jpg\" class=\"c\" width=\"3\" srcset=\"../upload/b.jpg 2x\">",
         "<img src=\"" + u + "2008/x.jpg\" align=\"c\" alt=\"\" />"},
        {"<img src=\"../upload/A.JPG\"/>", "<img src=\"" + u + "a.jpg\" align=\"\" alt=\"\" />"},
        {"<img src=\"../upload/no&quot;esta.jpg\">",
         "<img src=\"" + u + "no%22esta.jpg\" align=\"\" alt=\"\" />"},
        // Every other form: only the address, in its own quoting.
        {"<IMG SRC='../upload/2008/x.jpg' width=3>", "<IMG SRC='" + u + "2008/x.jpg' width=3>"},
        {"<img src='../upload/no\"esta.jpg'>", "<img src='" + u + "no%22esta.jpg'>"},
        {"<a href=\"../upload/doc.pdf\" title=\"t\">d</a>", "<a href=\"" + u + "doc.pdf\" title=\"t\">d</a>"},
        {"<a href=../upload/doc.pdf>d</a>", "<a href=" + u + "doc.pdf>d</a>"},
        {"<a href=\"../upload/a&amp;b.gif\">g</a>", "<a href=\"" + u + "a%26b.gif\">g</a>"},
        {"<a href=\"&#46;&#46;/upload/a.jpg\">g</a>", "<a href=\"" + u + "a.jpg\">g</a>"},
        {"<p style=\"color:red; background:url(&quot;../upload/a.jpg&quot;)\">s</p>",
         "<p style=\"color:red; background:url(&quot;" + u + "a.jpg&quot;)\">s</p>"},
        {"<img src=\"http://e.es/x.jpg\" srcset=\"../upload/a.jpg 1x, ../upload/b.jpg 2x\">",
         "<img src=\"http://e.es/x.jpg\" srcset=\"" + u + "a.jpg 1x, " + u + "b.jpg 2x\">"},
        {"<embed src=\"../upload/v.swf\" width=\"2\">", "<embed src=\"" + u + "v.swf\" width=\"2\">"},
        {"<param name=\"movie\" value=\"../upload/v.swf\">", "<param name=\"movie\" value=\"" + u + "v.swf\">"},
        {"<style>p{background:url(../upload/a.jpg)} q{background:url('../upload/b.jpg')}</style>",
         "<style>p{background:url(" + u + "a.jpg)} q{background:url('" + u + "b.jpg')}</style>"},
        // Nothing into upload: as it stands.
        {"<img src=\"http://e.es/upload/x.jpg\">", "<img src=\"http://e.es/upload/x.jpg\">"},
        {"<img src=\"/upload/x.jpg\">", "<img src=\"/upload/x.jpg\">"},
        {"<style>p{color:red}</style>", "<style>p{color:red}</style>"},
    };
    for (const auto& [html, rebuilt] : cases) {
        EXPECT_EQ(rewrite.inner("<div>" + html + "</div>"), rebuilt) << html;
    }
}

// Every link is offered to the links between articles, whose new href
// stands beside the tag's references into upload.
TEST(SiteLinks, LinksAreOfferedToTheArticleLinks) {
    SiteRewrite rewrite;
    const std::pair<std::string, std::string> cases[] = {
        {"<a href=\"otro.php.htm\">o</a>", "<a href=\"OFFERED\">o</a>"},
        {"<A HREF='otro.php.htm'>o</A>", "<A HREF='OFFERED'>o</A>"},
        {"<a name=\"x\">o</a>", "<a name=\"x\">o</a>"},
        {"<a href=\"../upload/doc.pdf\">d</a>", "<a href=\"" + u + "doc.pdf\">d</a>"},
        {"<a href=\"otro.php.htm\" style=\"background:url(../upload/a.jpg)\">o</a>",
         "<a href=\"OFFERED\" style=\"background:url(" + u + "a.jpg)\">o</a>"},
        {"<a style=\"background:url(../upload/a.jpg)\" href=otro.php.htm title='../upload/b.jpg'>o</a>",
         "<a style=\"background:url(" + u + "a.jpg)\" href=OFFERED title='../upload/b.jpg'>o</a>"},
        {"<img src=\"otro.php.htm\">", "<img src=\"otro.php.htm\">"},
    };
    for (const auto& [html, rebuilt] : cases) {
        EXPECT_EQ(rewrite.inner("<div>" + html + "</div>"), rebuilt) << html;
    }
}

TEST(SiteLinks, EachFileNotesTheFirstPostAndWhatNamesIt) {
    SiteRewrite rewrite;
    SiteExport& site = *rewrite.context;
    site.post = 3;
    rewrite.inner("<div><img src=\"../upload/a.jpg\"></div>");
    site.post = 5;
    site.inComments = true;
    rewrite.inner("<div><img src=\"../upload/A.jpg\"><a href=\"../upload/doc.pdf\">d</a></div>");
    ASSERT_EQ(site.uploads.all.size(), 2u);
    const UploadFile& image = site.uploads.all[0];
    EXPECT_EQ(image.firstPost, 3u);
    EXPECT_TRUE(image.inBodies);
    EXPECT_TRUE(image.inComments);
    const UploadFile& document = site.uploads.all[1];
    EXPECT_EQ(document.firstPost, 5u);
    EXPECT_FALSE(document.inBodies);
    EXPECT_TRUE(document.inComments);
}

}  // namespace
