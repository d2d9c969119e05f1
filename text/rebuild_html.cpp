/*
 * Rebuilds a sibling chain's HTML by walking its nodes in document order. Each node's page text,
 * or what the rewriter writes instead, goes through HtmlPieces, which joins page views adjacent in
 * memory into one append to the sink. An element's closing text goes out after its descendants,
 * and the final flush sends whatever is still pending.
 */
#include "text/rebuild_html.h"

#include <vector>

void HtmlPieces::fromPage(std::string_view piece) {
    if (piece.empty()) return;
    // A view that starts where the pending stretch ends extends it: views of bytes 10–13 and 14–19
    // leave as one 10-byte append.
    if (piece.data() != start_ + length_) {
        flush();
        start_ = piece.data();
    }
    length_ += piece.size();
}

void HtmlPieces::other(std::string_view piece) {
    // Pending page text goes first, so the sink keeps document order.
    flush();
    sink_.append(piece);
}

void HtmlPieces::flush() {
    if (length_ != 0) sink_.append(std::string_view(start_, length_));
    length_ = 0;
}

namespace {

class StringSink : public HtmlSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void append(std::string_view piece) override { out_.append(piece.data(), piece.size()); }

private:
    std::string& out_;
};

}  // namespace

void rebuildHtmlInto(ElementIterator first, HtmlSink& sink, NodeRewriter* rewriter) {
    if (!first.valid()) return;
    HtmlPieces pieces(sink);
    const ParsedPage& page = *first.page;
    // Nodes are in document order: the chain is one stretch of them. An
    // element's closing text follows its last descendant.
    std::vector<NodeIndex> toClose;
    walkInDocumentOrder(
        &page.node(0), first.index, page.chainEndOf(first.index), toClose,
        [&](NodeIndex at) {
            const ElementIterator node{&page, at};
            const bool tag = node.isTag();
            const bool rewritten = rewriter && (tag ? rewriter->rewrite(node, pieces)
                                                    : rewriter->seesText() && rewriter->rewriteText(node, pieces));
            if (!rewritten) pieces.fromPage(node.text());
            return tag;
        },
        [&](NodeIndex at) { pieces.fromPage(page.closingTextOf(at)); });
    pieces.flush();
}

void rebuildHtmlInto(ElementIterator first, std::string& out, NodeRewriter* rewriter) {
    StringSink sink(out);
    rebuildHtmlInto(first, sink, rewriter);
}
