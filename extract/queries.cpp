/*
 * Searches the parsed tree for elements by tag name and an optional attribute selector. Each
 * search splits the selector once into a Wanted, and matchesNode rules out most tags by name
 * length, first letter and then by the wanted value appearing in the tag text, before reading the
 * attribute. findElement walks in document order from a position; findChild and findNextSibling
 * scan one list of siblings; followPath chains findChild steps.
 */
#include "extract/queries.h"

#include <cstring>

#include "extract/attribute_table.h"

namespace {

// The root has no parent, so its siblings are never followed.
const DomNode* followingSibling(const DomNode* node) {
    return node->parent ? node->next_sibling : nullptr;
}

// A tag name and a selector, split once for a whole search.
struct Wanted {
    std::string_view tag;
    std::string_view name;
    std::string_view value;
    bool anySelector;
    // An empty selector matches every element with the tag name.
    Wanted(std::string_view tagName, std::string_view selector)
        : tag(tagName), anySelector(selector.empty()) {
        splitSelector(selector, name, value);
    }
};

// Whether `text` holds `part` (not empty). Tag texts are short: testing the
// first and last letters in place beats the library's calls.
bool contains(std::string_view text, std::string_view part) {
    if (text.size() < part.size()) return false;
    const char first = part.front(), last = part.back();
    const size_t lastStart = text.size() - part.size();
    for (size_t i = 0; i <= lastStart; ++i) {
        if (text[i] == first && text[i + part.size() - 1] == last &&
            std::memcmp(text.data() + i, part.data(), part.size()) == 0) {
            return true;
        }
    }
    return false;
}

bool matchesNode(const DomNode* node, const Wanted& wanted) {
    if (!node->data.isTag()) return false;
    // Tag names are short: most differ in length or first letter.
    const std::string& name = node->data.tagName();
    if (name.size() != wanted.tag.size() || (!name.empty() && name[0] != wanted.tag[0]) || name != wanted.tag) {
        return false;
    }
    if (wanted.anySelector) return true;
    // A wanted value must stand in the tag text: most tags are ruled out here.
    const std::string& tagText = node->data.text();
    // A quick rejection: the wanted value must appear somewhere in the tag text, quotes aside.
    if (!wanted.value.empty() && !contains(tagText, wanted.value)) return false;
    std::string_view value;
    if (!findAttribute(tagText, wanted.name, value)) return false;
    // With no wanted value, the attribute only has to be present.
    return value == wanted.value || wanted.value.empty();
}

bool matchesAmong(const DomNode* node, const Wanted& wanted, ElementIterator& it) {
    for (; node; node = followingSibling(node)) {
        if (matchesNode(node, wanted)) {
            it.node = node;
            return true;
        }
    }
    return false;
}

}  // namespace

ElementIterator pageTop(const ParsedPage& page) { return {page.root()}; }

ElementIterator firstChildOf(const ElementIterator& at) {
    return {at.node ? at.node->first_child : nullptr};
}

ElementIterator nextSiblingOf(const ElementIterator& at) {
    return {at.node ? followingSibling(at.node) : nullptr};
}

std::pair<bool, std::string> attribute(const ElementIterator& at, std::string_view name) {
    std::string_view value;
    if (!attributeView(at, name, value)) return {false, std::string()};
    return {true, std::string(value)};
}

bool attributeView(const ElementIterator& at, std::string_view name, std::string_view& value) {
    value = std::string_view();
    // Nodes that are not tags have no attributes; `at.node` must not be null.
    return at.node->data.isTag() && findAttribute(at.node->data.text(), name, value);
}

bool matchesElement(const ElementIterator& at, std::string_view tag, std::string_view selector) {
    return matchesNode(at.node, Wanted(tag, selector));
}

bool findElement(std::string_view tag, std::string_view selector, ElementIterator& it) {
    if (!it.node) return false;
    const Wanted wanted(tag, selector);
    // The walk stops on climbing back to the start's parent, so it covers the start, its following
    // siblings and their subtrees; from the root, whose parent is null, it covers the whole tree.
    const DomNode* boundary = it.node->parent;
    const DomNode* node = it.node;
    while (node) {
        // The root itself never matches.
        if (node->parent && matchesNode(node, wanted)) {
            it.node = node;
            return true;
        }
        if (node->first_child) {
            node = node->first_child;
            continue;
        }
        while (node) {
            if (const DomNode* next = followingSibling(node)) {
                node = next;
                break;
            }
            node = node->parent;
            if (node == boundary) node = nullptr;
        }
    }
    return false;
}

bool findChild(std::string_view tag, std::string_view selector, ElementIterator& it) {
    return it.node && matchesAmong(it.node->first_child, Wanted(tag, selector), it);
}

bool findNextSibling(std::string_view tag, std::string_view selector, ElementIterator& it) {
    return it.node && matchesAmong(followingSibling(it.node), Wanted(tag, selector), it);
}

bool followPath(std::string_view path, ElementIterator& it) {
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        // Each step matches its tag with any selector: "h2/a" moves to the first h2 child, then to
        // that element's first a child. A failed step leaves `it` at the last step matched.
        std::string_view step = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!findChild(step, std::string_view(), it)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}
