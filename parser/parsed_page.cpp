#include "parser/parsed_page.h"


#include "parser/tokenizer.h"
#include "parser/tree_builder.h"

namespace {

// The nodes of the last page released, kept for the next one, and one
// builder for every page: pages are parsed one after another, and memory
// already allocated and touched makes building a tree cheaper. What is kept
// is at most the largest page's nodes.
std::vector<PageNode> spareNodes;
TreeBuilder builder;

}  // namespace

ParsedPage::ParsedPage(std::string text) : text_(std::move(text)) {
    nodes_.swap(spareNodes);
    // A page holds a node for every few dozen bytes: a small page starts
    // from a guess and grows if it must. A large page is counted first, so
    // that its nodes are never copied and only what it uses is touched. The
    // guess reserves 4 bytes of nodes a byte of page, so below 1 MiB it
    // costs at most 4 MiB; from there the count's pass over the page costs
    // less than copying a grown vector of nodes.
    constexpr size_t largePage = size_t{1} << 20;
    nodes_.reserve(text_.size() < largePage ? text_.size() / 8 + 16 : maximumNodes(text_));
    builder.begin(text_, nodes_);
    tokenizePage(text_, builder);
}

ParsedPage::~ParsedPage() {
    if (nodes_.capacity() > spareNodes.capacity()) nodes_.swap(spareNodes);
}

std::string_view ParsedPage::tagNameOf(NodeIndex at) const {
    const PageNode& n = nodes_[at];
    switch (n.kind) {
        case NodeKind::tag:
            return n.textLength == 0 ? std::string_view() : std::string_view(text_.data() + n.textStart + 1, n.nameLength);
        case NodeKind::strayEndTag:
            return std::string_view(text_.data() + n.textStart + 2, n.nameLength);
        default:
            return textOf(at);
    }
}
