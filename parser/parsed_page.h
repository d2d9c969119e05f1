#ifndef ROZOVURAR_PARSER_PARSED_PAGE_H
#define ROZOVURAR_PARSER_PARSED_PAGE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Index of a node in a parsed page; the root is 0. A page has at most one
// node per byte and the root (see maximumNodes), and the page reader takes
// pages under 2 GiB, so indexes and the offsets below fit in 32 bits, and
// noNode is none of them.
using NodeIndex = uint32_t;
constexpr NodeIndex noNode = UINT32_MAX;

enum class NodeKind : uint8_t {
    tag,
    text,
    comment,
    // An end tag that closed nothing: a comment whose name is the bare tag
    // name ("P" for "</P>"), as htmlcxx's ParserDom::foundTag leaves the
    // node it turns into a comment.
    strayEndTag,
};

// One node, its strings held as offsets into the page text. Nodes are kept
// in document order, so a node's descendants are exactly the nodes after it
// up to `subtreeEnd`. 32 bytes a node.
struct PageNode {
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    uint32_t closingStart = 0;
    uint32_t closingLength = 0;  // 0: not closed by an end tag
    uint32_t nameLength = 0;     // tags and stray end tags only
    NodeIndex subtreeEnd = 0;
    NodeIndex parent = noNode;
    NodeKind kind = NodeKind::tag;
};

// Walks the nodes [first, end) in document order with a stack of the
// elements that enclose the current one, never recursing (a page may nest a
// million levels deep). Before a node is visited, each element on `open`
// whose subtree has ended is popped, innermost first, and handed to
// `leave`; then `enter(at)` sees the node and returns whether to push it.
// At the end every element still on `open` is left the same way.
template <typename Enter, typename Leave>
void walkInDocumentOrder(const PageNode* nodes, NodeIndex first, NodeIndex end, std::vector<NodeIndex>& open,
                         Enter&& enter, Leave&& leave) {
    for (NodeIndex at = first; at < end; ++at) {
        while (!open.empty() && nodes[open.back()].subtreeEnd <= at) {
            leave(open.back());
            open.pop_back();
        }
        if (enter(at)) open.push_back(at);
    }
    while (!open.empty()) {
        leave(open.back());
        open.pop_back();
    }
}

// What the searches for one tag name and selector have learnt of a page,
// filled front to back as they need it, so that each node is tested once
// per selector however many searches start inside the page: `next[i]` is
// the first matching node at or after node i (noNode: none to the page's
// end) for every i below next.size(); the nodes from there up to `tested`
// are known not to match.
struct MatchTable {
    std::string tag;
    std::string selector;
    std::vector<NodeIndex> next;
    NodeIndex tested = 1;  // the root is never a match
};

// A page's text and the tree parsed from it. The text is a page as loaded,
// which ends before its first zero byte (see loadPage); a zero inside would
// be one more byte of text, where htmlcxx, reading a C string, would stop.
// The tree is the one htmlcxx's DOM parser builds from the same text,
// node for node; it is built in time and memory linear in the text, whatever
// its nesting. Neither copied nor moved: positions point into it.
class ParsedPage {
public:
    explicit ParsedPage(std::string text);
    ~ParsedPage();
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    const std::string& text() const { return text_; }
    size_t size() const { return nodes_.size(); }
    const PageNode& node(NodeIndex at) const { return nodes_[at]; }

    std::string_view textOf(NodeIndex at) const {
        const PageNode& n = nodes_[at];
        return std::string_view(text_.data() + n.textStart, n.textLength);
    }
    // htmlcxx's Node::tagName(): a tag's name as parseHtmlTag cut it, case
    // kept; a text or comment node's whole text, as parseContent and
    // parseComment set it; a stray end tag's bare name; the root's is empty.
    std::string_view tagNameOf(NodeIndex at) const;
    // htmlcxx's Node::closingText(): the end tag that closed the element, as
    // written ("</P >"); empty when none did or it was flattened.
    std::string_view closingTextOf(NodeIndex at) const {
        const PageNode& n = nodes_[at];
        return std::string_view(text_.data() + n.closingStart, n.closingLength);
    }

    // One past the last node of `at`'s following siblings and their
    // descendants: where a walk from `at` that never climbs must stop.
    NodeIndex chainEndOf(NodeIndex at) const {
        const NodeIndex parent = nodes_[at].parent;
        return parent == noNode ? static_cast<NodeIndex>(nodes_.size()) : nodes_[parent].subtreeEnd;
    }

    // Kept by the queries (see findElement); not part of the page's value.
    std::vector<MatchTable>& matchTables() const { return matchTables_; }

private:
    std::string text_;
    std::vector<PageNode> nodes_;
    mutable std::vector<MatchTable> matchTables_;
};

// A position in a parsed page: one of its nodes, or none.
struct ElementIterator {
    const ParsedPage* page = nullptr;
    NodeIndex index = noNode;

    bool valid() const { return index != noNode; }
    bool operator==(const ElementIterator& other) const { return page == other.page && index == other.index; }

    bool isTag() const { return page->node(index).kind == NodeKind::tag; }
    // A stray end tag is a comment, as in htmlcxx. Used by tests, which
    // compare the tree with htmlcxx's.
    bool isComment() const {
        const NodeKind kind = page->node(index).kind;
        return kind == NodeKind::comment || kind == NodeKind::strayEndTag;
    }
    std::string_view tagName() const { return page->tagNameOf(index); }
    std::string_view text() const { return page->textOf(index); }
    // Used by tests, which compare the tree with htmlcxx's.
    std::string_view closingText() const { return page->closingTextOf(index); }

    // The tree's links; none from an iterator on no node. The root has no
    // parent and no following sibling.
    ElementIterator parent() const { return at(valid() ? node().parent : noNode); }
    ElementIterator firstChild() const { return at(valid() && node().subtreeEnd > index + 1 ? index + 1 : noNode); }
    ElementIterator nextSibling() const {
        if (!valid() || node().parent == noNode) return at(noNode);
        const NodeIndex next = node().subtreeEnd;
        return at(next < page->node(node().parent).subtreeEnd ? next : noNode);
    }

private:
    const PageNode& node() const { return page->node(index); }
    ElementIterator at(NodeIndex other) const { return {page, other}; }
};

#endif
