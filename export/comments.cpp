#include "export/comments.h"

#include "export/inner_html.h"
#include "export/item.h"
#include "extract/summary_fields.h"
#include "text/rebuild_html.h"

namespace {

struct LinkContent {
    bool found = false;  // the paragraph has an "a" child
    std::string html;    // that link's inner HTML
    std::string href;
};

LinkContent readFirstLink(ElementIterator paragraph) {
    LinkContent link;
    link.found = findChild("a", "", paragraph);
    if (link.found && paragraph.node->first_child) {
        link.html = rebuildHtml(firstChildOf(paragraph));
        link.href = attribute(paragraph, "href").second;
    }
    return link;
}

}  // namespace

PostDate parseCommentDate(const std::string& text) {
    const size_t npos = std::string::npos;
    PostDate date;
    size_t slash1 = text.find('/');
    size_t slash2 = slash1 == npos ? npos : text.find('/', slash1 + 1);
    size_t space = slash2 == npos ? npos : text.find(' ', slash2 + 1);
    size_t colon = space == npos ? npos : text.find(':', space + 1);
    if (colon == npos) return date;
    date.day = readNumber(text.substr(0, slash1));
    date.month = readNumber(text.substr(slash1 + 1, slash2 - slash1 - 1));
    date.year = readNumber(text.substr(slash2 + 1, space - slash2 - 1));
    date.hour = readNumber(text.substr(space + 1, colon - space - 1));
    date.minute = readNumber(text.substr(colon + 1));
    return date;
}

void writeComments(ExportStream& out, ElementIterator top) {
    ElementIterator scan = top;
    // WordPress keys the comments of a post by this id: each needs its own.
    int commentId = 1;
    for (;;) {
        if (!findElement("div", "class=comentario", scan)) return;
        const ElementIterator comment = scan;

        ElementIterator author = comment;
        if (!findElement("p", "class=autorcomentario", author)) return;
        LinkContent authorLink = readFirstLink(author);

        ElementIterator textElement = comment;
        const bool hasText =
            findElement("div", "class=textocomentario", textElement) && textElement.node->first_child;

        ElementIterator info = comment;
        if (!findElement("p", "class=infocomentario", info)) return;
        LinkContent dateLink = readFirstLink(info);
        PostDate date = parseCommentDate(dateLink.html);

        out.print("\t<wp:comment>\n"
                  "\t\t<wp:comment_id>%d</wp:comment_id>\n"
                  "\t\t<wp:comment_author><![CDATA[%s]]></wp:comment_author>\n"
                  "\t\t<wp:comment_author_email></wp:comment_author_email>\n"
                  "\t\t<wp:comment_author_url>%s</wp:comment_author_url>\n"
                  "\t\t<wp:comment_author_IP></wp:comment_author_IP>\n"
                  "\t\t<wp:comment_date>%s</wp:comment_date>\n"
                  "\t\t<wp:comment_content><![CDATA[",
                  commentId++, authorLink.html, authorLink.href,
                  formatPostDate(date.day, date.month, date.year, date.hour, date.minute));
        if (hasText) printInnerHtml(out, firstChildOf(textElement), true);
        out.print("]]></wp:comment_content>\n"
                  "\t\t<wp:comment_approved>1</wp:comment_approved>\n"
                  "\t\t<wp:comment_type></wp:comment_type>\n"
                  "\t\t<wp:comment_parent>0</wp:comment_parent>\n"
                  "\t\t<wp:comment_user_id>0</wp:comment_user_id>\n"
                  "\t</wp:comment>\n");

        if (!dateLink.found) return;
        ElementIterator next = nextSiblingOf(comment);
        if (!next.node || !nextSiblingOf(next).node) return;
        scan = next;
    }
}
