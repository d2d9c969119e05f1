#include "parser/tree_builder.h"

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

TreeBuilder::TreeBuilder(std::string_view page, std::vector<PageNode>& nodes) : page_(page), nodes_(nodes) {
    nodes_.clear();
    nodes_.push_back(PageNode());  // the root: a tag with no name and no text
    open_.push_back(0);
}

void TreeBuilder::appendLeaf(size_t start, size_t end, NodeKind kind) {
    PageNode node;
    node.textStart = static_cast<uint32_t>(start);
    node.textLength = static_cast<uint32_t>(end - start);
    node.subtreeEnd = static_cast<NodeIndex>(nodes_.size() + 1);
    node.kind = kind;
    nodes_.push_back(node);
}

uint32_t& TreeBuilder::openCount(std::string_view name) {
    // Tag names are letters and digits: never a zero byte, so packing keeps
    // names of different lengths apart.
    if (name.size() <= 8) {
        uint64_t key = 0;
        for (char c : name) key = (key << 8) | static_cast<unsigned char>(lowerAscii(c));
        return shortNames_[key];
    }
    std::string key(name);
    for (char& c : key) c = lowerAscii(c);
    return longNames_[key];
}

void TreeBuilder::startTag(size_t start, size_t end, size_t nameLength) {
    PageNode node;
    node.textStart = static_cast<uint32_t>(start);
    node.textLength = static_cast<uint32_t>(end - start);
    node.nameLength = static_cast<uint32_t>(nameLength);
    node.kind = NodeKind::tag;
    open_.push_back(static_cast<NodeIndex>(nodes_.size()));
    nodes_.push_back(node);
    ++openCount(page_.substr(start + 1, nameLength));
}

void TreeBuilder::endTag(size_t start, size_t end, size_t nameLength) {
    const std::string_view name = page_.substr(start + 2, nameLength);
    uint32_t& count = openCount(name);
    if (count == 0) {
        appendLeaf(start, end, NodeKind::strayEndTag);
        nodes_.back().nameLength = static_cast<uint32_t>(nameLength);
        return;
    }
    const NodeIndex after = static_cast<NodeIndex>(nodes_.size());
    // An open element of this name exists, so this walk ends on it; every
    // element it passes is closed for good, so all walks together are linear.
    for (;;) {
        const NodeIndex at = open_.back();
        open_.pop_back();
        PageNode& element = nodes_[at];
        const std::string_view elementName = page_.substr(element.textStart + 1, element.nameLength);
        if (equalIgnoringAsciiCase(elementName, name)) {
            --count;
            element.subtreeEnd = after;
            element.closingStart = static_cast<uint32_t>(start);
            element.closingLength = static_cast<uint32_t>(end - start);
            return;
        }
        // Flattened: what it held now follows it, inside the matched element.
        --openCount(elementName);
        element.subtreeEnd = at + 1;
    }
}

void TreeBuilder::finish() {
    const NodeIndex after = static_cast<NodeIndex>(nodes_.size());
    for (NodeIndex at : open_) nodes_[at].subtreeEnd = after;
    open_.clear();

    // Parents follow from the subtree ends, in one pass with a stack of the
    // enclosing elements.
    std::vector<NodeIndex> enclosing;
    nodes_[0].parent = noNode;
    enclosing.push_back(0);
    for (NodeIndex at = 1; at < after; ++at) {
        while (nodes_[enclosing.back()].subtreeEnd <= at) enclosing.pop_back();
        nodes_[at].parent = enclosing.back();
        if (nodes_[at].subtreeEnd > at + 1) enclosing.push_back(at);
    }
}
