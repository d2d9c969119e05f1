/*
 * Builds two test-side views of a parsed page: a node-for-node comparison with htmlcxx's DOM
 * parser, and a readable outline of our own tree. The comparison lists htmlcxx's nodes in
 * pre-order and maps each node pointer to its position. htmlcxx's links then become positions
 * comparable with our node indices, which are taken to follow the same document order.
 */
#include "parser/htmlcxx_reference.h"

#include <htmlcxx/html/ParserDom.h>

#include <sstream>
#include <unordered_map>
#include <vector>

#include "parser/parsed_page.h"

namespace {

using HtmlcxxNode = tree_node_<htmlcxx::HTML::Node>;

struct Reference {
    std::vector<const HtmlcxxNode*> order;  // pre-order
    std::unordered_map<const HtmlcxxNode*, size_t> index;

    // A pointer not among the tree's nodes, such as a missing parent or child, gives noNode, so a
    // link htmlcxx leaves empty must be noNode on our side too.
    size_t indexOf(const HtmlcxxNode* node) const {
        auto found = index.find(node);
        return found == index.end() ? noNode : found->second;
    }
};

Reference walk(const tree<htmlcxx::HTML::Node>& tree) {
    Reference reference;
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        reference.index.emplace(it.node, reference.order.size());
        reference.order.push_back(it.node);
    }
    return reference;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    // Shows at most 60 bytes, with each byte below 0x20 as \x and two hex digits: a newline
    // becomes \x0a.
    for (char c : s.substr(0, 60)) {
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\x" + std::string(1, "0123456789abcdef"[(c >> 4) & 15]) + "0123456789abcdef"[c & 15];
        } else {
            out += c;
        }
    }
    return out + (s.size() > 60 ? "...\"" : "\"");
}

}  // namespace

std::string differenceFromHtmlcxx(std::string text) {
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);

    htmlcxx::HTML::ParserDom parser;
    const Reference expected = walk(parser.parseTree(text));
    const ParsedPage page(text);

    std::ostringstream out;
    // A count mismatch is reported alone: it makes the stream non-empty, so the node loop below
    // never starts.
    if (expected.order.size() != page.size()) {
        out << "node count " << page.size() << ", htmlcxx " << expected.order.size() << "\n";
    }
    const size_t common = std::min<size_t>(expected.order.size(), page.size());
    // The loop stops after the first node that differs, but every differing field of that node is
    // reported.
    for (size_t i = 0; i < common && out.tellp() == 0; ++i) {
        const HtmlcxxNode* theirs = expected.order[i];
        const htmlcxx::HTML::Node& data = theirs->data;
        const ElementIterator ours{&page, static_cast<NodeIndex>(i)};
        const auto field = [&](const char* name, const auto& mine, const auto& reference) {
            if (mine != reference) {
                out << "node " << i << " " << name << ": " << mine << ", htmlcxx " << reference << "\n";
            }
        };
        field("isTag", ours.isTag(), data.isTag());
        field("isComment", ours.isComment(), data.isComment());
        field("tagName", quoted(ours.tagName()), quoted(data.tagName()));
        field("text", quoted(ours.text()), quoted(data.text()));
        field("closingText", quoted(ours.closingText()), quoted(data.closingText()));
        field("parent", ours.parent().index, expected.indexOf(theirs->parent));
        field("firstChild", ours.firstChild().index, expected.indexOf(theirs->first_child));
        // The root's sibling link is htmlcxx's end marker: not a node.
        field("nextSibling", ours.nextSibling().index, expected.indexOf(theirs->next_sibling));
    }
    // The input is added, quoted, only when a difference was found, so agreement returns the empty
    // string.
    if (out.tellp() != 0) out << "in " << quoted(text);
    return out.str();
}

std::string outline(const std::string& text) {
    const ParsedPage page(text);
    std::string out;
    for (NodeIndex i = 1; i < page.size(); ++i) {
        const ElementIterator at{&page, i};
        int depth = 0;
        // Depth counts ancestors below the root, index 0: a top-level node gets no indent, its
        // child two spaces.
        for (ElementIterator up = at.parent(); up.index != 0; up = up.parent()) ++depth;
        out += std::string(2 * depth, ' ');
        if (at.isTag()) {
            out += "<" + std::string(at.tagName()) + ">";
            if (!at.closingText().empty()) out += "|" + std::string(at.closingText());
        } else {
            out += (at.isComment() ? "comment " : "") + quoted(at.text());
            // A text node whose name differs from its text, such as a stray end tag kept as a
            // comment, shows its name too.
            if (at.tagName() != at.text()) out += " name " + quoted(at.tagName());
        }
        out += "\n";
    }
    return out;
}
