/*
 * Checks what writeArticleBody and writeComments write for pages that page() builds around small
 * HTML fragments. bodyOf and commentsOf parse the page, run the writer through writtenBy and cut
 * the interesting values out of its output, so each case compares only content. The comment,
 * author, text and info builders put together the class-marked blocks the comment scan looks for.
 * The cases cover missing pieces, nesting, malformed dates and the splitting of "]]>" inside
 * CDATA.
 */
#include <gtest/gtest.h>

#include "export/wxr_document.h"
#include "test_support.h"

namespace {


// Takes away the fixed description, content and excerpt lines around the body, so a case only
// states the CDATA content. When that frame differs, the two EXPECT_EQs print the whole output.
std::string bodyOf(const std::string& html) {
    ParsedPage parsed(html);
    std::string lines = writtenBy([&](ExportWriter& out) { writeArticleBody(out, pageTop(parsed)); });
    // The frame uses tab indentation and CRLF line ends, as the writer emits them.
    const std::string open = "\t<description></description>\r\n\t<content:encoded><![CDATA[";
    const std::string close = "]]></content:encoded>\r\n\t<excerpt:encoded><![CDATA[]]></excerpt:encoded>\r\n";
    EXPECT_EQ(lines.compare(0, open.size(), open), 0) << lines;
    EXPECT_EQ(lines.compare(lines.size() - close.size(), close.size(), close), 0) << lines;
    return lines.substr(open.size(), lines.size() - open.size() - close.size());
}

// The cases require several things. Only a div whose class attribute is exactly textoarticulo
// counts, so "texto" and "textoarticulo otro" give nothing. An empty one gives the error text, and
// white space is kept as read. Only the first such div is used. An image's "../upload/" path
// becomes "/wp-content/uploads/", its class becomes align and its width is dropped. "]]>" is split
// across two CDATA sections. Comments and script text are copied raw.
TEST(ArticleBody, ContentCases) {
    const std::pair<std::string, std::string> cases[] = {
        {"<div class=texto>x</div>", ""},
        {"<div class=\"textoarticulo otro\">x</div>", ""},
        {"<div class=textoarticulo></div>", "Error extrayendo contenido del articulo"},
        {"<div class=textoarticulo> \r\n </div>", " \r\n "},
        {"<div class=textoarticulo><p>Caf\xe9 \xc1rbol</p></div><div class=textoarticulo>2</div>",
         "<p>Caf&eacute; \xc3\x81rbol</p>"},
        {"<div class=textoarticulo><p><img src=\"../upload/a.jpg\" class=izquierda width=3></p></div>",
         "<p><img src=\"/wp-content/uploads/a.jpg\" align=\"izquierda\" alt=\"\" /></p>"},
        {"<div class=textoarticulo>a]]>b</div>", "a]]]]><![CDATA[>b"},
        {"<div><div class=textoarticulo>1<!-- c --><script>x<y</script></div></div>",
         "1<!-- c --><script>x<y</script>"},
    };
    // page() wraps each fragment before parsing, and the fragment is printed when a case fails.
    for (const auto& [html, content] : cases) EXPECT_EQ(bodyOf(page(html)), content) << html;
}

// The pieces are joined raw. Passing "" leaves a piece out, and passing a whole comment() nests a
// reply inside it.
std::string comment(const std::string& author, const std::string& text, const std::string& info) {
    return "<div class=\"comentario\">" + author + text + info + "</div>";
}
std::string author(const std::string& link) { return "<p class=\"autorcomentario\">" + link + " dijo:</p>"; }
std::string text(const std::string& t) { return "<div class=\"textocomentario\">" + t + "</div>"; }
std::string info(const std::string& date) { return "<p class=\"infocomentario\">" + date + "</p>"; }

// One written comment's fields as cut from the output. The id is parsed to an int, so numbering is
// compared as numbers.
struct Written {
    std::string author, url, date, content;
    int id;
};

// Finds each comment block's opening line and reads its fields by searching forward from it. This
// relies on every block holding every field, which BlockLinesInOrder pins down.
std::vector<Written> commentsOf(const std::string& html) {
    ParsedPage parsed(html);
    std::string lines = writtenBy([&](ExportWriter& out) { writeComments(out, pageTop(parsed)); });
    std::vector<Written> result;
    // Takes the text between the first `open` after `from` and the next `close` after that.
    const auto field = [&](size_t from, const std::string& open, const std::string& close) {
        size_t start = lines.find(open, from) + open.size();
        return lines.substr(start, lines.find(close, start) - start);
    };
    // Searching again from at + 1 moves past the opening just found, so each block is visited
    // once.
    for (size_t at = lines.find("\t<wp:comment>\r\n"); at != std::string::npos;
         at = lines.find("\t<wp:comment>\r\n", at + 1)) {
        // The brace order follows Written's members. std::stoi throws if the id text is not a
        // number.
        result.push_back({field(at, "<wp:comment_author><![CDATA[", "]]></wp:comment_author>"),
                          field(at, "<wp:comment_author_url>", "</wp:comment_author_url>"),
                          field(at, "<wp:comment_date>", "</wp:comment_date>"),
                          field(at, "<wp:comment_content><![CDATA[", "]]></wp:comment_content>"),
                          std::stoi(field(at, "<wp:comment_id>", "</wp:comment_id>"))});
    }
    return result;
}

// Pins the exact block. Ids start at 1. The author is the link text, in CDATA. The URL is the
// href, with "&" escaped as plain text. The day/month/year time "10/07/2008 08:00" becomes
// "2008-07-10 08:00:00". Email, IP and type stay empty, approved is 1, and parent and user id are
// 0.
TEST(Comments, BlockLinesInOrder) {
    ParsedPage parsed(page(comment(author("<a href=\"http://a.example/?x=1&y=2\">Ana</a>"), text("Hola"),
                                   info("<a href=\"#c1\">10/07/2008 08:00</a>"))));
    EXPECT_EQ(writtenBy([&](ExportWriter& out) { writeComments(out, pageTop(parsed)); }),
              "\t<wp:comment>\r\n"
              "\t\t<wp:comment_id>1</wp:comment_id>\r\n"
              "\t\t<wp:comment_author><![CDATA[Ana]]></wp:comment_author>\r\n"
              "\t\t<wp:comment_author_email></wp:comment_author_email>\r\n"
              "\t\t<wp:comment_author_url>http://a.example/?x=1&amp;y=2</wp:comment_author_url>\r\n"
              "\t\t<wp:comment_author_IP></wp:comment_author_IP>\r\n"
              "\t\t<wp:comment_date>2008-07-10 08:00:00</wp:comment_date>\r\n"
              "\t\t<wp:comment_content><![CDATA[Hola]]></wp:comment_content>\r\n"
              "\t\t<wp:comment_approved>1</wp:comment_approved>\r\n"
              "\t\t<wp:comment_type></wp:comment_type>\r\n"
              "\t\t<wp:comment_parent>0</wp:comment_parent>\r\n"
              "\t\t<wp:comment_user_id>0</wp:comment_user_id>\r\n"
              "\t</wp:comment>\r\n");
}

// The cases lay down the scan's rules. Ids run from 1 in the order the blocks are written. A link
// without href gives an empty URL, and an author with no link gives an empty author. A missing or
// malformed date gives the zero date, while leading spaces and trailing text around a valid date
// are tolerated. Pieces are taken only from their own block. A reply is written after its parent
// even when it precedes the parent's pieces. A comment quoted in text stays text, and a box with
// no pieces writes nothing.
TEST(Comments, ScanCases) {
    // The date sits in a link without href, the usual shape on these pages.
    const std::string dated = info("<a>10/07/2008 08:00</a>");
    const std::string ana = author("<a href=\"http://ana\">Ana</a>");
    struct Case { std::string name, html; std::vector<Written> expected; };
    // The expected result for ana, text("t") and dated as the only or first comment.
    const Written plain{"Ana", "http://ana", "2008-07-10 08:00:00", "t", 1};
    const Case cases[] = {
        {"none", "<p>sin comentarios</p>", {}},
        {"three separated by white space",
         comment(ana, text("1"), dated) + "\n" + comment(author("<a>Bea</a>"), text("2"), dated) + "\n" +
             comment(ana, text("3"), dated) + "\n<p>fin</p>",
         {{"Ana", "http://ana", "2008-07-10 08:00:00", "1", 1},
          {"Bea", "", "2008-07-10 08:00:00", "2", 2},
          {"Ana", "http://ana", "2008-07-10 08:00:00", "3", 3}}},
        {"author without link", comment(author("Anonimo"), text("t"), dated) + "\n" + comment(ana, text("t"), dated) + "\n",
         {{"", "", "2008-07-10 08:00:00", "t", 1}, {"Ana", "http://ana", "2008-07-10 08:00:00", "t", 2}}},
        {"marked-up accented name", comment(author("<a href=x><b>Jos\xe9</b></a>"), text("caf\xe9"), dated) + "\n\n",
         {{"<b>Jos\xc3\xa9</b>", "x", "2008-07-10 08:00:00", "caf&eacute;", 1}}},
        {"no text element", comment(ana, "", dated) + "\n\n", {{"Ana", "http://ana", "2008-07-10 08:00:00", "", 1}}},
        {"malformed dates",
         comment(ana, text("t"), info("<a>10/07/2008-08:00</a>")) + "\n" +
             comment(ana, text("t"), info("<a>10/07/2008 0800</a>")) + "\n" +
             comment(ana, text("t"), info("<a> 1/2/3 4:5 h</a>")) + "\n",
         {{"Ana", "http://ana", "0000-00-00 00:00:00", "t", 1},
          {"Ana", "http://ana", "0000-00-00 00:00:00", "t", 2},
          {"Ana", "http://ana", "0003-02-01 04:05:00", "t", 3}}},
        {"plain-text date",
         comment(ana, text("t"), info("06/06/2009 06:06")) + "\n" + comment(ana, text("t"), dated) + "\n",
         {{"Ana", "http://ana", "2009-06-06 06:06:00", "t", 1}, {"Ana", "http://ana", "2008-07-10 08:00:00", "t", 2}}},
        {"empty date link", comment(ana, text("t"), info("<a></a>")), {{"Ana", "http://ana", "0000-00-00 00:00:00", "t", 1}}},
        {"missing info paragraphs", comment(ana, text("t"), "") + "\n" + comment(ana, text("t"), "") + "\n",
         {{"Ana", "http://ana", "0000-00-00 00:00:00", "t", 1}, {"Ana", "http://ana", "0000-00-00 00:00:00", "t", 2}}},
        {"missing pieces are not taken from the next comment",
         comment(ana, "", "") + comment(author("<a>Eva</a>"), text("de Eva"), dated),
         {{"Ana", "http://ana", "0000-00-00 00:00:00", "", 1}, {"Eva", "", "2008-07-10 08:00:00", "de Eva", 2}}},
        {"only a date, then a whole comment",
         comment("", "", info("<a>08/08/2009 08:08</a>")) +
             comment(author("<a href=\"http://g.example/\">Gil</a>"), text("completo"), info("<a>09/09/2009 09:09</a>")),
         {{"", "", "2009-08-08 08:08:00", "", 1}, {"Gil", "http://g.example/", "2009-09-09 09:09:00", "completo", 2}}},
        {"two touching, the second last",
         "<div>" + comment(ana, text("1"), dated) + comment(ana, text("2"), dated) + "</div>",
         {{"Ana", "http://ana", "2008-07-10 08:00:00", "1", 1}, {"Ana", "http://ana", "2008-07-10 08:00:00", "2", 2}}},
        {"last of its siblings", "<div>" + comment(ana, text("t"), dated) + "</div>", {plain}},
        {"each in its own container",
         "<div>" + comment(ana, text("t"), dated) + "\n</div><div>" + comment(ana, text("2"), dated) + "\n</div>",
         {plain, {"Ana", "http://ana", "2008-07-10 08:00:00", "2", 2}}},
        {"a wrapper holding only a comment",
         "<div class=\"comentario\">" + comment(author("<a>Olga</a>"), text("o"), dated) + "</div>",
         {{"Olga", "", "2008-07-10 08:00:00", "o", 1}}},
        {"a box with no pieces", "<div class=\"comentario\">A\xfan no hay comentarios</div>", {}},
        {"a reply nested in its parent, after the parent",
         comment(ana, text("1"), dated + comment(author("<a>Bea</a>"), text("2"), info("<a>11/07/2008 09:00</a>"))) +
             comment(author("<a>Eva</a>"), text("3"), dated),
         {{"Ana", "http://ana", "2008-07-10 08:00:00", "1", 1},
          {"Bea", "", "2008-07-11 09:00:00", "2", 2},
          {"Eva", "", "2008-07-10 08:00:00", "3", 3}}},
        {"a reply before its parent's pieces",
         comment(comment(author("<a>Bea</a>"), text("2"), dated) + ana, text("1"), ""),
         {{"Ana", "http://ana", "0000-00-00 00:00:00", "1", 1}, {"Bea", "", "2008-07-10 08:00:00", "2", 2}}},
        {"a comment quoted inside a comment's text is part of that text",
         comment(ana, text("cita: " + comment(author("<a>Bea</a>"), text("2"), dated)), dated),
         {{"Ana", "http://ana", "2008-07-10 08:00:00",
           "cita: " + comment(author("<a>Bea</a>"), text("2"), dated), 1}}},
    };
    // Each case's page is scanned afresh, so ids restart at 1 per case.
    for (const Case& c : cases) {
        std::vector<Written> got = commentsOf(page(c.html));
        // ASSERT_EQ leaves the whole test at the first case with a wrong count, before the loop
        // below could index past `got`.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].author, c.expected[i].author) << c.name;
            EXPECT_EQ(got[i].url, c.expected[i].url) << c.name;
            EXPECT_EQ(got[i].date, c.expected[i].date) << c.name;
            EXPECT_EQ(got[i].content, c.expected[i].content) << c.name;
            EXPECT_EQ(got[i].id, c.expected[i].id) << c.name;
        }
    }
}

}  // namespace
