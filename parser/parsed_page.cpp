#include "parser/parsed_page.h"

#include <new>

#include "parser/tokenizer.h"
#include "parser/tree_builder.h"

ParsedPage::ParsedPage(std::string text) : text_(std::move(text)) {
    const size_t zero = text_.find('\0');
    if (zero != std::string::npos) text_.resize(zero);
    // Reserved at the most the page can need, so that the nodes are never
    // copied; only what is used is ever touched.
    try {
        nodes_.reserve(maximumNodes(text_));
    } catch (const std::bad_alloc&) {
    }
    TreeBuilder builder(text_, nodes_);
    tokenizePage(text_, builder);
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
