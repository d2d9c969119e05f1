/*
 * Finds the reader comments of an article page and hands them out one by one. The constructor
 * gathers the comment elements within reach of the top, decides which of them are comments, and
 * stores the nodes holding each one's author, text and info. next turns the stored nodes, in
 * order, into a PageComment, rebuilding the author and date HTML with the rewriters given at
 * construction.
 */
#include "extract/comment_reader.h"

#include "extract/page_markup.h"
#include "text/rebuild_html.h"

CommentReader::CommentReader(ElementIterator top, NodeRewriter* authors, NodeRewriter* dates)
    : page_(top.page), authors_(authors), dates_(dates) {
    // An invalid top leaves the reader with no comments.
    if (!top.valid()) return;
    const ParsedPage& page = *page_;
    const auto endOf = [&page](NodeIndex at) { return page.node(at).subtreeEnd; };
    std::vector<ElementIterator> found;
    findEveryElement(commentBlock.tag, commentBlock.selector, page, found);
    // Those findElement from the top reaches.
    std::vector<NodeIndex> elements;
    for (const ElementIterator& element : found) {
        if (element.index >= top.index && element.index < page.chainEndOf(top.index)) elements.push_back(element.index);
    }
    const size_t count = elements.size();

    // After each comment element, the first one that is not inside it: a
    // comment's own nodes are read skipping the elements nested in it.
    std::vector<size_t> nextOutside(count, count);
    std::vector<size_t> open;
    for (size_t i = 0; i < count; ++i) {
        while (!open.empty() && endOf(elements[open.back()]) <= elements[i]) {
            nextOutside[open.back()] = i;
            open.pop_back();
        }
        open.push_back(i);
    }

    // The matchers are built once, on the first construction, and shared by every reader after it.
    static const ElementMatcher author(commentAuthor.tag, commentAuthor.selector);
    static const ElementMatcher text(commentText.tag, commentText.selector);
    static const ElementMatcher info(commentInfo.tag, commentInfo.selector);
    std::vector<bool> partOfText(count, false);  // inside the text of a comment around it
    std::vector<NodeIndex> textOf(count, noNode);  // its text element
    open.clear();
    for (size_t i = 0; i < count; ++i) {
        const NodeIndex at = elements[i];
        while (!open.empty() && endOf(elements[open.back()]) <= at) open.pop_back();
        if (!open.empty()) {
            const NodeIndex outerText = textOf[open.back()];
            // Only the innermost open comment is asked. An element inside its text, or inside a
            // comment that is itself part of a text, is text too, and it stays on the stack so
            // that elements nested in it inherit this.
            partOfText[i] = partOfText[open.back()] || (outerText != noNode && outerText < at && at < endOf(outerText));
        }
        open.push_back(i);
        if (partOfText[i]) continue;

        Pieces pieces{at};
        size_t nested = i + 1;
        // Subtree ends are exclusive. A nested comment's whole subtree is jumped over and the
        // nested cursor moves past it, so its pieces stay its own. The first node matching each
        // matcher is taken, and the walk stops once all three are found.
        for (NodeIndex node = at + 1; node < endOf(at); ++node) {
            if (nested < count && elements[nested] == node) {
                node = endOf(node) - 1;
                nested = nextOutside[nested];
                continue;
            }
            const ElementIterator here{page_, node};
            if (!here.isTag()) continue;
            if (pieces.author == noNode && author.matches(here)) pieces.author = node;
            if (pieces.text == noNode && text.matches(here)) pieces.text = node;
            if (pieces.info == noNode && info.matches(here)) pieces.info = node;
            if (pieces.author != noNode && pieces.text != noNode && pieces.info != noNode) break;
        }
        textOf[i] = pieces.text;
        // An element with none of the pieces is no comment: a wrapper, or a
        // box saying there are none yet.
        if (pieces.author != noNode || pieces.text != noNode || pieces.info != noNode) comments_.push_back(pieces);
    }
}

bool CommentReader::next(PageComment& comment) {
    if (next_ >= comments_.size()) return false;
    const Pieces& pieces = comments_[next_++];
    const auto at = [this](NodeIndex index) { return ElementIterator{page_, index}; };
    comment.block = at(pieces.block);

    // Every field is reset, because the caller may pass the same PageComment to each call.
    comment.author.clear();
    comment.authorUrl.clear();
    comment.authorHtml = ElementIterator{};
    comment.authorParagraph = at(pieces.author);
    comment.authorSource = AuthorSource::none;
    ElementIterator link = comment.authorParagraph;
    // With a link, the source is link even when the link is empty; author and authorUrl then stay
    // empty.
    if (link.valid() && findChild("a", "", link)) {
        comment.authorSource = AuthorSource::link;
        if (link.firstChild().valid()) {
            comment.authorHtml = link.firstChild();
            rebuildHtmlInto(comment.authorHtml, comment.author, authors_);
            std::string_view href;
            if (attributeView(link, "href", href)) comment.authorUrl.assign(href.data(), href.size());
        }
    } else if (link.valid() && link.firstChild().valid()) {
        comment.authorSource = AuthorSource::noLink;
    }

    comment.text = at(pieces.text).firstChild();

    // The date is the info paragraph's first link, or, when it has none,
    // the paragraph's own content: a date written as plain text.
    comment.dateText.clear();
    comment.dateSource = CommentDateSource::none;
    ElementIterator date = at(pieces.info);
    if (date.valid()) {
        ElementIterator dateLink = date;
        comment.dateSource = CommentDateSource::plainText;
        if (findChild("a", "", dateLink)) {
            date = dateLink;
            comment.dateSource = CommentDateSource::link;
        }
        rebuildHtmlInto(date.firstChild(), comment.dateText, dates_);
    }
    // With no info paragraph dateText is empty, which parses to a zero date with dateReadWhole
    // false.
    comment.date = parseCommentDate(comment.dateText, comment.dateReadWhole);
    return true;
}
