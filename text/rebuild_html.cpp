#include "text/rebuild_html.h"

#include <algorithm>

namespace {

const std::string uploadPrefix = "../upload/";

void appendPiece(std::string& out, const ElementIterator& at) {
    const htmlcxx::HTML::Node& node = *at;
    if (node.isTag() && node.tagName() == "img") {
        std::pair<bool, std::string> src = attribute(at, "src");
        if (src.first && src.second.compare(0, uploadPrefix.size(), uploadPrefix) == 0) {
            out += "<img src=\"/wp-content/uploads/";
            out.append(src.second, uploadPrefix.size(), std::string::npos);
            out += "\" align=\"";
            out += attribute(at, "class").second;
            out += "\" alt=\"\" />";
            return;
        }
    }
    out += node.text();
}

}  // namespace

std::string rebuildHtml(ElementIterator first) {
    std::string out;
    if (!first.node) return out;
    // Walked without recursion: a page may nest thousands of levels deep.
    const DomNode* boundary = first.node->parent;
    // The parser gives an element the length of its page text, a good first
    // size for its inner HTML.
    if (boundary) out.reserve(std::min<size_t>(boundary->data.length(), 1u << 24));
    ElementIterator at = first;
    while (at.node) {
        appendPiece(out, at);
        if (at.node->first_child) {
            at = firstChildOf(at);
            continue;
        }
        while (at.node) {
            if (at->isTag()) out += at->closingText();
            ElementIterator next = nextSiblingOf(at);
            if (next.node) {
                at = next;
                break;
            }
            at.node = at.node->parent;
            if (at.node == boundary) at.node = nullptr;
        }
    }
    return out;
}
