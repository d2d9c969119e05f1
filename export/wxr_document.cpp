/*
 * Writes a WordPress export as RSS through ExportWriter: a header, the sorted category list, then
 * for each article its item head, tags, body, post fields, comments and item end, and finally the
 * document end. The fixed text opens rss, channel and item in one function and closes them in
 * another, so calls must keep that nesting for the XML to be well formed. After a term, body, date
 * or comment is written, the writer's observer is told, using out.lastValue() for the value just
 * written. The site's inComments flag separates links found in comments from those found in
 * bodies.
 */
#include "export/wxr_document.h"

#include <memory>
#include <set>

#include "chars/ascii.h"
#include "export/post_dates.h"
#include "export/site_export.h"
#include "export/site_links.h"
#include "export/upload_links.h"
#include "extract/comment_reader.h"
#include "extract/page_markup.h"
#include "text/entities.h"
#include "text/slug.h"

namespace {

// Written as the channel link and both base URLs when no site address is given.
const char* const exampleSite = "http://blog.example.com";

}  // namespace

void writeHeader(ExportWriter& out, const std::string& siteAddress) {
    // Both choices outlive the call: the literal is static, and siteAddress is the caller's
    // string.
    const std::string_view site = siteAddress.empty() ? std::string_view(exampleSite) : siteAddress;
    // The rss and channel elements stay open until writeDocumentEnd closes them.
    out.fixed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<rss version=\"2.0\"\n"
              "\txmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\n"
              "\txmlns:wfw=\"http://wellformedweb.org/CommentAPI/\"\n"
              "\txmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
              "\txmlns:wp=\"http://wordpress.org/export/1.0/\"\n"
              // The body lines use the excerpt prefix; an XML reader refuses
              // the file unless it is declared.
              "\txmlns:excerpt=\"http://wordpress.org/export/1.0/excerpt/\"\n"
              ">\n"
              "<channel>\n"
              "\t<title>Titulo del blog</title>\n"
              "\t<link>").fixed(site).fixed("</link>\n"
              "\t<description>Descripcion del blog</description>\n"
              "\t<pubDate>Thu, 10 Jul 2008 08:00:00 +0000</pubDate>\n"
              "\t<generator>http://wordpress.org/?v=2.6</generator>\n"
              "\t<language>es</language>\n"
              "\t<wp:wxr_version>1.0</wp:wxr_version>\n"
              "\t<wp:base_site_url>").fixed(site).fixed("</wp:base_site_url>\n"
              "\t<wp:base_blog_url>").fixed(site).fixed("</wp:base_blog_url>\n");
}

void writeCategoryList(ExportWriter& out, const ArticleList& list, Nicenames& nicenames) {
    // std::string compares its bytes as unsigned values, the order wanted.
    std::set<std::string> names;
    for (const Article& article : list) names.insert(article.category);
    for (const std::string& name : names) {
        const std::string& nicename = nicenameOf(nicenames, name);
        out.fixed("\t<wp:category>\n"
                  "\t\t<wp:category_nicename>").text(nicename).fixed("</wp:category_nicename>\n"
                  "\t\t<wp:category_parent></wp:category_parent>\n"
                  "\t\t<wp:cat_name>").categoryName(name);
        // The flag is true here for the channel's category list and false for an item's categories
        // and tags.
        out.observer().termWritten(TermKind::category, true, name, out.lastValue(), nicename);
        out.fixed("</wp:cat_name>\n"
                  "\t</wp:category>\n");
    }
}

void writeItemHead(ExportWriter& out, const std::string& title, const PostDate& date,
                   const std::vector<std::string>& categories, Nicenames& categoryNicenames) {
    // The title is entity-encoded before writing. titleReadBack repeats this encoding to predict
    // what a reader gets back.
    out.fixed("<item>\n"
              "\t<title>").title(encodeEntities(title)).fixed("</title>\n"
              "\t<link></link>\n"
              "\t<pubDate>").text(Field::pubDate, formatPubDate(date)).fixed("</pubDate>\n"
              "\t<dc:creator><![CDATA[admin]]></dc:creator>\n");
    for (const std::string& category : categories) {
        const std::string& nicename = nicenameOf(categoryNicenames, category);
        // Each category is written twice: once bare, and once with domain="category" and its
        // nicename.
        out.fixed("\t<category>").categoryName(category).fixed("</category>\n"
                  "\t<category domain=\"category\" nicename=\"").text(nicename)
            .fixed("\">").categoryName(category);
        out.observer().termWritten(TermKind::category, false, category, out.lastValue(), nicename);
        out.fixed("</category>\n");
    }
}

std::string titleReadBack(const std::string& title) {
    std::string written;
    appendTitleText(written, encodeEntities(title));
    // Builds the title exactly as writeItemHead writes it, then decodes it as an XML reader would,
    // giving the title the importer sees.
    return readBackXmlText(written);
}

void writeItemTags(ExportWriter& out, const std::vector<std::string>& tags, Nicenames& tagNicenames) {
    for (const std::string& tag : tags) {
        // A tag of only blank bytes is not written at all, so it gets no nicename and no report.
        if (onlyBlankBytes(tag)) continue;
        const std::string& nicename = nicenameOf(tagNicenames, tag);
        out.fixed("\t<category domain=\"tag\">").cdata(tag).fixed("</category>\n"
                  "\t<category domain=\"tag\" nicename=\"").text(nicename)
            .fixed("\">").cdata(tag);
        out.observer().termWritten(TermKind::tag, false, tag, out.lastValue(), nicename);
        out.fixed("</category>\n");
    }
}

void writeArticleBody(ExportWriter& out, ElementIterator top) {
    // Links found from here on are reported as the body's, not a comment's.
    if (out.site()) out.site()->inComments = false;
    out.fixed("\t<description></description>\n"
              "\t<content:encoded>");
    BodySource source = BodySource::page;
    ElementIterator first;
    // There are three outcomes: no body element gives an empty CDATA; an element with a child is
    // written as HTML from its first child; an element with no child gets the fixed text below.
    if (!findElement(articleBody.tag, articleBody.selector, top)) {
        source = BodySource::noBodyElement;
        out.cdata(Field::body, "");
    } else if (first = top.firstChild(); first.valid()) {
        out.html(Field::body, first, Entities::encoded);
    } else {
        // An empty article div gets this text as its body: the post still
        // arrives, and the gap shows on the site, where it can be mended.
        source = BodySource::emptyElement;
        out.cdata(Field::body, "Error extrayendo contenido del articulo");
    }
    // The observer learns which of the three cases produced the body. The excerpt is always
    // written empty.
    out.observer().bodyWritten(source);
    out.fixed("</content:encoded>\n"
              "\t<excerpt:encoded><![CDATA[]]></excerpt:encoded>\n");
}

void writePostFields(ExportWriter& out, const std::string& title, const PostDate& date, int postNumber,
                     const std::string* postName) {
    std::string postDate;
    // appendPostDate appends to postDate, and its outcome is reported before the date is written.
    const DateOutcome outcome = appendPostDate(postDate, date);
    out.observer().postDateWritten(date, outcome);
    out.fixed("\t<wp:post_id>").number(postNumber).fixed("</wp:post_id>\n"
              "\t<wp:post_date>").text(Field::postDate, postDate)
        .fixed("</wp:post_date>\n"
               "\t<wp:comment_status>open</wp:comment_status>\n"
               "\t<wp:ping_status>open</wp:ping_status>\n"
               "\t<wp:post_name>").text(Field::postName, postName ? *postName : makeSlug(title)).fixed("</wp:post_name>\n"
               "\t<wp:status>publish</wp:status>\n"
               "\t<wp:post_parent>0</wp:post_parent>\n"
               "\t<wp:menu_order>0</wp:menu_order>\n"
               "\t<wp:post_type>post</wp:post_type>\n"
               "\t<wp:post_password></wp:post_password>\n");
}

void writeComments(ExportWriter& out, ElementIterator top) {
    // Authors and dates are re-pointed as bodies are; only the authors'
    // images and links are told.
    UploadLinks authors(out.linkObserver());
    UploadLinks dates;
    // The SiteLinks objects are owned here, so the reader's raw pointers stay valid until the
    // function returns.
    std::unique_ptr<SiteLinks> siteAuthors, siteDates;
    NodeRewriter* authorRewrite = &authors;
    NodeRewriter* dateRewrite = &dates;
    if (out.site()) {
        siteAuthors = std::make_unique<SiteLinks>(out.linkObserver(), *out.site());
        // Date rewrites get no observer, so links found in dates are never reported.
        siteDates = std::make_unique<SiteLinks>(nullptr, *out.site());
        authorRewrite = siteAuthors.get();
        dateRewrite = siteDates.get();
    }
    CommentReader reader(top, authorRewrite, dateRewrite);
    // What the comments point to is told apart from the body's.
    if (out.site()) out.site()->inComments = true;
    PageComment comment;
    std::string date;
    // WordPress keys the comments of a post by this id: each needs its own.
    for (int commentId = 1; reader.next(comment); ++commentId) {
        // appendPostDate appends, so the previous comment's date is cleared first.
        date.clear();
        const DateOutcome outcome = appendPostDate(date, comment.date);
        out.fixed("\t<wp:comment>\n"
                  "\t\t<wp:comment_id>").number(commentId).fixed("</wp:comment_id>\n"
                  "\t\t<wp:comment_author>").cdata(Field::commentAuthor, comment.author)
            .fixed("</wp:comment_author>\n"
                   "\t\t<wp:comment_author_email></wp:comment_author_email>\n"
                   "\t\t<wp:comment_author_url>").text(Field::commentAuthorUrl, comment.authorUrl)
            .fixed("</wp:comment_author_url>\n"
                   "\t\t<wp:comment_author_IP></wp:comment_author_IP>\n"
                   "\t\t<wp:comment_date>").text(Field::commentDate, date).fixed("</wp:comment_date>\n"
                   "\t\t<wp:comment_content>");
        out.html(Field::commentContent, comment.text, Entities::encoded);  // empty when there is no text
        out.observer().commentWritten(comment, outcome);
        out.fixed("</wp:comment_content>\n"
                  "\t\t<wp:comment_approved>1</wp:comment_approved>\n"
                  "\t\t<wp:comment_type></wp:comment_type>\n"
                  "\t\t<wp:comment_parent>0</wp:comment_parent>\n"
                  "\t\t<wp:comment_user_id>0</wp:comment_user_id>\n"
                  "\t</wp:comment>\n");
    }
    if (out.site()) out.site()->inComments = false;
}

void writeItemEnd(ExportWriter& out) { out.fixed("</item>\n"); }

// Closes the channel and rss elements that writeHeader opened.
void writeDocumentEnd(ExportWriter& out) {
    out.fixed("</channel>\n"
              "</rss>\n");
}
