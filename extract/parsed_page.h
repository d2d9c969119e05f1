#ifndef ROZOVURAR_EXTRACT_PARSED_PAGE_H
#define ROZOVURAR_EXTRACT_PARSED_PAGE_H

#include <htmlcxx/html/ParserDom.h>
#include <htmlcxx/html/tree.h>

#include <string>

using DomNode = tree_node_<htmlcxx::HTML::Node>;

// One parsed page: the parser and the tree it owns. Lives as long as any
// position on it; neither copied nor moved.
class ParsedPage {
public:
    // `text` is the page up to its first zero byte.
    explicit ParsedPage(const std::string& text) : root_(parser_.parseTree(text).begin().node) {}
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    // The parser's root node: a tag node with an empty name and no parent.
    const DomNode* root() const { return root_; }

private:
    htmlcxx::HTML::ParserDom parser_;
    const DomNode* root_;
};

#endif
