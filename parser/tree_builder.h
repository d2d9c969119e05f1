#ifndef ROZOVURAR_PARSER_TREE_BUILDER_H
#define ROZOVURAR_PARSER_TREE_BUILDER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser/parsed_page.h"

// Builds the tree from the tokens of a page, in the order they come. Tokens
// are given as [start, end) offsets into the page text.
//
// Each start tag opens an element under the innermost open one. An end tag
// closes the innermost open element of its name (ASCII case ignored); the
// open elements it passes over are flattened: their children move up to
// follow them, so they end childless. An end tag that matches no open
// element stays as a stray comment.
class TreeBuilder {
public:
    TreeBuilder(std::string_view page, std::vector<PageNode>& nodes);

    void text(size_t start, size_t end) { appendLeaf(start, end, NodeKind::text); }
    void comment(size_t start, size_t end) { appendLeaf(start, end, NodeKind::comment); }
    void startTag(size_t start, size_t end, size_t nameLength);
    void endTag(size_t start, size_t end, size_t nameLength);
    // Closes the tree: elements still open keep everything after them.
    void finish();

private:
    void appendLeaf(size_t start, size_t end, NodeKind kind);
    uint32_t& openCount(std::string_view name);

    std::string_view page_;
    std::vector<PageNode>& nodes_;
    std::vector<NodeIndex> open_;  // the root first
    // Open elements per lower-cased name: an end tag that matches none is
    // told apart without walking the open elements. Names of up to eight
    // letters and digits are packed into a number.
    std::unordered_map<uint64_t, uint32_t> shortNames_;
    std::unordered_map<std::string, uint32_t> longNames_;
};

#endif
