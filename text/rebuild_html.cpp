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

// Whether `at` is a tag of exactly this name whose attribute `name` starts
// with "../upload/"; `rest` views what follows.
bool pointsIntoUpload(const ElementIterator& at, std::string_view tag, std::string_view name, std::string_view& rest) {
    std::string_view value;
    // The prefix must stand in the tag's text: most tags are ruled out
    // without reading their attributes.
    if (!at.isTag() || at.tagName() != tag || at.text().find(uploadPrefix) == std::string_view::npos ||
        !attributeView(at, name, value) ||
        value.substr(0, uploadPrefix.size()) != uploadPrefix) {
        return false;
    }
    rest = value.substr(uploadPrefix.size());
    return true;
}

// A link into upload keeps its own text but for where its href starts:
// the first href="../upload/ or href=../upload/ in it.
void appendUploadLink(Pieces& out, std::string_view tag) {
    struct Form {
        std::string_view from, to;
    };
    static constexpr Form forms[] = {
        {"href=\"../upload/", "href=\"/wp-content/uploads/"},
        {"href=../upload/", "href=/wp-content/uploads/"},
    };
    const Form* first = nullptr;
    size_t at = std::string_view::npos;
    for (const Form& form : forms) {
        const size_t found = tag.find(form.from);
        if (found < at) at = found, first = &form;
    }
    if (!first) {
        out.fromPage(tag);
        return;
    }
    out.fromPage(tag.substr(0, at));
    out.other(first->to);
    out.fromPage(tag.substr(at + first->from.size()));
}

void appendPiece(Pieces& out, const ElementIterator& at) {
    std::string_view rest;
    if (repointsUploadLink(at, rest)) {
        appendUploadLink(out, at.text());
        return;
    }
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
    return pointsIntoUpload(at, "img", "src", rest);
}

bool repointsUploadLink(const ElementIterator& at, std::string_view& rest) {
    return pointsIntoUpload(at, "a", "href", rest);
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
