#include "text/rebuild_html.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view uploadPrefix = "../upload/";

void appendPiece(HtmlSink& out, const ElementIterator& at) {
    std::string_view src;
    if (at.isTag() && at.tagName() == "img" && attributeView(at, "src", src) &&
        src.substr(0, uploadPrefix.size()) == uploadPrefix) {
        std::string_view imageClass;
        attributeView(at, "class", imageClass);
        out.append("<img src=\"/wp-content/uploads/");
        out.append(src.substr(uploadPrefix.size()));
        out.append("\" align=\"");
        out.append(imageClass);
        out.append("\" alt=\"\" />");
        return;
    }
    out.append(at.text());
}

class StringSink : public HtmlSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void append(std::string_view piece) override { out_.append(piece.data(), piece.size()); }

private:
    std::string& out_;
};

}  // namespace

void rebuildHtmlInto(ElementIterator first, HtmlSink& sink) {
    if (!first.valid()) return;
    const ParsedPage& page = *first.page;
    // Nodes are in document order: the chain is one stretch of them. An
    // element's closing text follows its last descendant; the elements
    // still to close are kept on a stack, not in recursion, as a page may
    // nest a million levels deep.
    std::vector<NodeIndex> toClose;
    const NodeIndex end = page.chainEndOf(first.index);
    for (ElementIterator at = first; at.index < end; ++at.index) {
        while (!toClose.empty() && page.node(toClose.back()).subtreeEnd <= at.index) {
            sink.append(page.closingTextOf(toClose.back()));
            toClose.pop_back();
        }
        appendPiece(sink, at);
        if (at.isTag()) toClose.push_back(at.index);
    }
    while (!toClose.empty()) {
        sink.append(page.closingTextOf(toClose.back()));
        toClose.pop_back();
    }
}

void rebuildHtmlInto(ElementIterator first, std::string& out) {
    StringSink sink(out);
    rebuildHtmlInto(first, sink);
}

std::string rebuildHtml(ElementIterator first) {
    std::string out;
    // The page text the chain spans is a good first size.
    if (first.valid()) {
        const ParsedPage& page = *first.page;
        const NodeIndex last = page.chainEndOf(first.index) - 1;
        const size_t spanned = page.node(last).textStart + page.node(last).textLength - page.node(first.index).textStart;
        out.reserve(std::min<size_t>(spanned, 1u << 24));
    }
    rebuildHtmlInto(first, out);
    return out;
}
