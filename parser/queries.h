#ifndef ROZOVURAR_PARSER_QUERIES_H
#define ROZOVURAR_PARSER_QUERIES_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/parsed_page.h"

// Queries move an ElementIterator only on success.

ElementIterator pageTop(const ParsedPage& page);

// Whether a tag has the attribute (see findAttribute; names case-sensitive):
// `value` views the node's tag text, or is empty.
bool attributeView(const ElementIterator& at, std::string_view name, std::string_view& value);

// A tag name and a selector as findElement takes them, split once, for
// testing many nodes.
struct ElementMatcher {
    ElementMatcher(std::string_view tagName, std::string_view selector);
    bool matches(const ElementIterator& at) const;

    std::string_view tag;
    std::string_view name;
    std::string_view value;
    bool anySelector;
};

// Pre-order from the iterator's node over it, its descendants, its later
// siblings and theirs; never its ancestors or their siblings.
bool findElement(std::string_view tag, std::string_view selector, ElementIterator& it);
bool findChild(std::string_view tag, std::string_view selector, ElementIterator& it);
bool findNextSibling(std::string_view tag, std::string_view selector, ElementIterator& it);

// Every node of the page that findElement from the top could take for this
// tag and selector, in document order, nested ones included.
void findEveryElement(std::string_view tag, std::string_view selector, const ParsedPage& page,
                      std::vector<ElementIterator>& found);

// The text nodes of an element's subtree, joined: its markup and HTML
// comments left out, not the text around them.
std::string textWithin(const ElementIterator& element);

// Whether `at` is one of the descendants of `ancestor`.
bool liesWithin(const ElementIterator& at, const ElementIterator& ancestor);

// "h2/a": the first h2 child, then its first a child. On failure the
// iterator stays on the node reached by the last step that succeeded.
bool followPath(std::string_view path, ElementIterator& it);

#endif
