#include "text/rebuild_html.h"

#include <vector>

namespace {

constexpr std::string_view uploadPrefix = "../upload/";

// Hands the pieces on, joining those that follow each other in the page
// text: most of a chain is one stretch of it, handed over in a few calls.
class Pieces {
public:
    explicit Pieces(HtmlSink& sink) : sink_(sink) {}

    void fromPage(std::string_view piece) {
        if (piece.empty()) return;
        if (piece.data() != start_ + length_) {
            flush();
            start_ = piece.data();
        }
        length_ += piece.size();
    }
    void other(std::string_view piece) {
        flush();
        sink_.append(piece);
    }
    // Called at the end, not on destruction: a sink may throw (a failed
    // write of the export).
    void flush() {
        if (length_ != 0) sink_.append(std::string_view(start_, length_));
        length_ = 0;
    }

private:

    HtmlSink& sink_;
    const char* start_ = nullptr;
    size_t length_ = 0;
};

void appendPiece(Pieces& out, const ElementIterator& at) {
    std::string_view rest;
    if (repointsImage(at, rest)) {
        std::string_view imageClass;
        attributeView(at, "class", imageClass);
        out.other("<img src=\"/wp-content/uploads/");
        out.other(rest);
        out.other("\" align=\"");
        out.other(imageClass);
        out.other("\" alt=\"\" />");
        return;
    }
    out.fromPage(at.text());
}

class StringSink : public HtmlSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void append(std::string_view piece) override { out_.append(piece.data(), piece.size()); }

private:
    std::string& out_;
};

}  // namespace

bool repointsImage(const ElementIterator& at, std::string_view& rest) {
    std::string_view src;
    if (!at.isTag() || at.tagName() != "img" || !attributeView(at, "src", src) ||
        src.substr(0, uploadPrefix.size()) != uploadPrefix) {
        return false;
    }
    rest = src.substr(uploadPrefix.size());
    return true;
}

void rebuildHtmlInto(ElementIterator first, HtmlSink& sink) {
    if (!first.valid()) return;
    Pieces pieces(sink);
    const ParsedPage& page = *first.page;
    // Nodes are in document order: the chain is one stretch of them. An
    // element's closing text follows its last descendant.
    std::vector<NodeIndex> toClose;
    walkInDocumentOrder(
        &page.node(0), first.index, page.chainEndOf(first.index), toClose,
        [&](NodeIndex at) {
            const ElementIterator node{&page, at};
            appendPiece(pieces, node);
            return node.isTag();
        },
        [&](NodeIndex at) { pieces.fromPage(page.closingTextOf(at)); });
    pieces.flush();
}

void rebuildHtmlInto(ElementIterator first, std::string& out) {
    StringSink sink(out);
    rebuildHtmlInto(first, sink);
}
