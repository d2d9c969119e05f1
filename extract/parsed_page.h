#ifndef ROZOVURAR_EXTRACT_PARSED_PAGE_H
#define ROZOVURAR_EXTRACT_PARSED_PAGE_H

#include <htmlcxx/html/ParserDom.h>
#include <htmlcxx/html/tree.h>

#include <string>
#include <unordered_map>

#include "extract/attribute_table.h"

using DomNode = tree_node_<htmlcxx::HTML::Node>;

// One parsed page: the parser, the tree it owns, and the attribute tables of
// its tag nodes, each built the first time a query asks for it. Lives as
// long as any position on it; neither copied nor moved.
class ParsedPage {
public:
    // `text` is the page up to its first zero byte.
    explicit ParsedPage(const std::string& text);
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    // The parser's root node: a tag node with an empty name and no parent.
    const DomNode* root() const { return root_; }
    const AttributeTable& attributes(const DomNode* node);

private:
    htmlcxx::HTML::ParserDom parser_;
    const DomNode* root_ = nullptr;
    std::unordered_map<const DomNode*, AttributeTable> tables_;
};

#endif
