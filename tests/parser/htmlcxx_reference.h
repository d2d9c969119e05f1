#ifndef ROZOVURAR_TESTS_PARSER_HTMLCXX_REFERENCE_H
#define ROZOVURAR_TESTS_PARSER_HTMLCXX_REFERENCE_H

#include <string>

// Parses `text` (cut at its first zero byte, as the program cuts pages)
// with htmlcxx's DOM parser and with ours, and compares the trees node for
// node: document order, parent, first child and next sibling, and each
// node's isTag, isComment, tagName, text and closingText. Returns "" when
// they agree, else where they first differ.
//
// htmlcxx releases its tree recursively and builds it in quadratic time
// when many elements stay open: keep inputs a few thousand levels deep at
// most.
std::string differenceFromHtmlcxx(std::string text);

// Our tree as an outline, one node a line, indented by depth:
// tags as <name>, closing text after "|", text and comments quoted.
std::string outline(const std::string& text);

#endif
