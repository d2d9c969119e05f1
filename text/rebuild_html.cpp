#include "text/rebuild_html.h"

#include <algorithm>

namespace {

constexpr std::string_view uploadPrefix = "../upload/";

void appendPiece(HtmlSink& out, const ElementIterator& at) {
    const htmlcxx::HTML::Node& node = *at;
    std::string_view src;
    if (node.isTag() && node.tagName() == "img" && attributeView(at, "src", src) &&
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
    out.append(node.text());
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
    // Walked without recursion: a page may nest thousands of levels deep.
    const DomNode* boundary = first.node ? first.node->parent : nullptr;
    ElementIterator at = first;
    while (at.node) {
        appendPiece(sink, at);
        if (at.node->first_child) {
            at = firstChildOf(at);
            continue;
        }
        while (at.node) {
            if (at->isTag()) sink.append(at->closingText());
            ElementIterator next = nextSiblingOf(at);
            if (next.node) {
                at = next;
                break;
            }
            at.node = at.node->parent;
            if (at.node == boundary) at.node = nullptr;
        }
    }
}

void rebuildHtmlInto(ElementIterator first, std::string& out) {
    StringSink sink(out);
    rebuildHtmlInto(first, sink);
}

std::string rebuildHtml(ElementIterator first) {
    std::string out;
    // The parser gives an element the length of its page text, a good first
    // size for its inner HTML.
    if (first.node && first.node->parent) {
        out.reserve(std::min<size_t>(first.node->parent->data.length(), 1u << 24));
    }
    rebuildHtmlInto(first, out);
    return out;
}
