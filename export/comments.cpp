/*
 * Writes one WordPress comment block per reader comment of an article page, walking the page's
 * comment divs in order. Each block's author comes from the author paragraph's first link, and its
 * date from the info paragraph's first link. Both are read into buffers kept for the whole page.
 * The content streams straight from the text div. The walk ends at the first comment lacking
 * either paragraph.
 */
#include "export/comments.h"

#include "export/inner_html.h"
#include "export/item.h"
#include "extract/summary_fields.h"
#include "text/rebuild_html.h"

namespace {

// The first link of a paragraph. One is kept for a whole page, so its text
// buffers serve every comment.
struct LinkContent {
    bool found = false;  // the paragraph has an "a" child
    std::string html;    // that link's inner HTML
    std::string href;

    // Both buffers are cleared first, so that a paragraph with no link, or a link with no child,
    // leaves them empty instead of holding the previous comment's values.
    void read(ElementIterator paragraph) {
        found = findChild("a", "", paragraph);
        html.clear();
        href.clear();
        if (found && paragraph.firstChild().valid()) {
            rebuildHtmlInto(firstChildOf(paragraph), html);
            std::string_view value;
            if (attributeView(paragraph, "href", value)) href.assign(value.data(), value.size());
        }
    }
};

}  // namespace

void writeComments(ExportStream& out, ElementIterator top) {
    ElementIterator scan = top;
    // WordPress keys the comments of a post by this id: each needs its own.
    int commentId = 1;
    LinkContent authorLink, dateLink;
    std::string dateText;
    for (;;) {
        if (!findElement("div", "class=comentario", scan)) return;
        const ElementIterator comment = scan;

        ElementIterator author = comment;
        if (!findElement("p", "class=autorcomentario", author)) return;
        authorLink.read(author);

        ElementIterator textElement = comment;
        // A missing or childless text div gives an empty content section instead of ending the
        // walk.
        const bool hasText =
            findElement("div", "class=textocomentario", textElement) && textElement.firstChild().valid();

        ElementIterator info = comment;
        if (!findElement("p", "class=infocomentario", info)) return;
        dateLink.read(info);
        dateText.clear();
        // The date is parsed from the info link's rebuilt HTML, so a missing link gives
        // parseCommentDate an empty string.
        appendPostDate(dateText, parseCommentDate(dateLink.html));

        out.print("\t<wp:comment>\n"
                  "\t\t<wp:comment_id>%d</wp:comment_id>\n"
                  "\t\t<wp:comment_author><![CDATA[%s]]></wp:comment_author>\n"
                  "\t\t<wp:comment_author_email></wp:comment_author_email>\n"
                  "\t\t<wp:comment_author_url>%s</wp:comment_author_url>\n"
                  "\t\t<wp:comment_author_IP></wp:comment_author_IP>\n"
                  "\t\t<wp:comment_date>%s</wp:comment_date>\n"
                  "\t\t<wp:comment_content><![CDATA[",
                  commentId++, authorLink.html, authorLink.href, dateText);
        if (hasText) printInnerHtml(out, firstChildOf(textElement), true);
        out.print("]]></wp:comment_content>\n"
                  "\t\t<wp:comment_approved>1</wp:comment_approved>\n"
                  "\t\t<wp:comment_type></wp:comment_type>\n"
                  "\t\t<wp:comment_parent>0</wp:comment_parent>\n"
                  "\t\t<wp:comment_user_id>0</wp:comment_user_id>\n"
                  "\t</wp:comment>\n");

        // A comment whose info paragraph has no link still gets its block, but no later comment is
        // read.
        if (!dateLink.found) return;
        ElementIterator next = nextSiblingOf(comment);
        // The next comment is taken to be the following sibling, and the walk goes on only while
        // that sibling has a sibling of its own after it.
        if (!next.valid() || !nextSiblingOf(next).valid()) return;
        scan = next;
    }
}
