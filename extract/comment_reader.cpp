#include "extract/comment_reader.h"

#include "extract/summary_fields.h"
#include "text/rebuild_html.h"

namespace {

constexpr std::string_view commentTag = "div";
constexpr std::string_view commentSelector = "class=comentario";

// The inner HTML of a paragraph's first link into `html` (its first node
// into `first`), and its href into `href` when given; false when the
// paragraph has no link.
bool readFirstLink(ElementIterator paragraph, std::string& html, std::string* href, ElementIterator& first) {
    html.clear();
    if (href) href->clear();
    first = ElementIterator{};
    if (!findChild("a", "", paragraph)) return false;
    if (paragraph.firstChild().valid()) {
        first = firstChildOf(paragraph);
        rebuildHtmlInto(first, html);
        std::string_view value;
        if (href && attributeView(paragraph, "href", value)) href->assign(value.data(), value.size());
    }
    return true;
}

}  // namespace

bool CommentReader::next(PageComment& comment) {
    if (done_ || !findElement(commentTag, commentSelector, scan_)) return false;
    const ElementIterator block = scan_;
    comment.block = block;
    done_ = true;

    ElementIterator author = block;
    if (!findElement("p", "class=autorcomentario", author)) return false;
    readFirstLink(author, comment.author, &comment.authorUrl, comment.authorHtml);

    ElementIterator text = block;
    comment.text = findElement("div", "class=textocomentario", text) ? firstChildOf(text) : ElementIterator{};

    ElementIterator info = block;
    if (!findElement("p", "class=infocomentario", info)) return false;
    ElementIterator dateFirst;
    const bool dated = readFirstLink(info, dateHtml_, nullptr, dateFirst);
    comment.date = parseCommentDate(dateHtml_);

    // This comment is read; the next is looked for only after a dated one
    // with two siblings after it.
    const ElementIterator after = nextSiblingOf(block);
    if (dated && after.valid() && nextSiblingOf(after).valid()) {
        scan_ = after;
        done_ = false;
    }
    return true;
}

void findEveryComment(const ParsedPage& page, std::vector<ElementIterator>& comments) {
    findEveryElement(commentTag, commentSelector, page, comments);
}
