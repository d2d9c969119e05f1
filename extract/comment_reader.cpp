#include "extract/comment_reader.h"

#include "extract/summary_fields.h"
#include "text/rebuild_html.h"

namespace {

enum CommentPart : size_t { commentElement, authorParagraph, textElement, infoParagraph };

const std::vector<ElementKind>& commentParts() {
    static const std::vector<ElementKind> parts = {
        {"div", "class=comentario"},
        {"p", "class=autorcomentario"},
        {"div", "class=textocomentario"},
        {"p", "class=infocomentario"},
    };
    return parts;
}

// A comment element open during the walk, with the pieces found in it so
// far.
struct OpenComment {
    NodeIndex end;         // one past its last descendant
    bool partOfText;       // inside the text element of a comment around it
    size_t found;          // its entry in the reader's list, when not part of a text
    NodeIndex textEnd = 0;  // one past the last node of its text element, once found
};

// The inner HTML of a chain into `html`, its first node into `first`.
void readInnerHtml(ElementIterator element, std::string& html, ElementIterator& first) {
    first = firstChildOf(element);
    rebuildHtmlInto(first, html);
}

}  // namespace

CommentReader::CommentReader(ElementIterator top) : page_(top.page) {
    if (!top.valid()) return;
    std::vector<KindMatch> matches;
    findEveryElementOf(commentParts(), *page_, matches);

    // One walk in document order over the comment elements and their
    // pieces: each piece belongs to the innermost comment element around it.
    const NodeIndex first = top.index, end = page_->chainEndOf(top.index);
    std::vector<OpenComment> open;
    for (const KindMatch& match : matches) {
        if (match.node < first) continue;
        if (match.node >= end) break;
        while (!open.empty() && open.back().end <= match.node) open.pop_back();
        if (match.kind == commentElement) {
            const bool partOfText =
                !open.empty() && (open.back().partOfText || match.node < open.back().textEnd);
            open.push_back({page_->node(match.node).subtreeEnd, partOfText, comments_.size()});
            if (!partOfText) comments_.push_back(Pieces{match.node});
            continue;
        }
        if (open.empty()) continue;
        OpenComment& around = open.back();
        if (match.kind == textElement && around.textEnd == 0) around.textEnd = page_->node(match.node).subtreeEnd;
        if (around.partOfText) continue;
        Pieces& pieces = comments_[around.found];
        NodeIndex& piece = match.kind == authorParagraph ? pieces.author
                           : match.kind == textElement   ? pieces.text
                                                         : pieces.info;
        if (piece == noNode) piece = match.node;
    }
    // An element with none of the pieces is no comment: a wrapper, or a
    // box saying there are none yet.
    std::vector<Pieces> comments;
    for (const Pieces& pieces : comments_) {
        if (pieces.author != noNode || pieces.text != noNode || pieces.info != noNode) comments.push_back(pieces);
    }
    comments_.swap(comments);
}

bool CommentReader::next(PageComment& comment) {
    if (next_ >= comments_.size()) return false;
    const Pieces& pieces = comments_[next_++];
    const auto at = [this](NodeIndex index) { return ElementIterator{page_, index}; };
    comment.block = at(pieces.block);

    comment.author.clear();
    comment.authorUrl.clear();
    comment.authorHtml = ElementIterator{};
    ElementIterator link = at(pieces.author);
    if (link.valid() && findChild("a", "", link) && link.firstChild().valid()) {
        readInnerHtml(link, comment.author, comment.authorHtml);
        std::string_view href;
        if (attributeView(link, "href", href)) comment.authorUrl.assign(href.data(), href.size());
    }

    comment.text = firstChildOf(at(pieces.text));

    // The date is the info paragraph's first link, or, when it has none,
    // the paragraph's own content: a date written as plain text.
    dateHtml_.clear();
    ElementIterator date = at(pieces.info);
    if (date.valid()) {
        ElementIterator dateLink = date;
        if (findChild("a", "", dateLink)) date = dateLink;
        ElementIterator ignored;
        readInnerHtml(date, dateHtml_, ignored);
    }
    comment.date = parseCommentDate(dateHtml_);
    return true;
}
