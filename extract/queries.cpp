#include "extract/queries.h"

#include "extract/attribute_table.h"

namespace {

const DomNode* followingSibling(const DomNode* node) {
    return node->parent ? node->next_sibling : nullptr;
}

bool matchesNode(const DomNode* node, const std::string& tag, const std::string& name,
                 const std::string& wanted, bool anySelector) {
    if (!node->data.isTag() || node->data.tagName() != tag) return false;
    if (anySelector) return true;
    std::string_view value;
    if (!findAttribute(node->data.text(), name, value)) return false;
    return value == wanted || wanted.empty();
}

struct Selector {
    std::string name;
    std::string wanted;
    bool any;
    explicit Selector(const std::string& selector) : any(selector.empty()) {
        splitSelector(selector, name, wanted);
    }
};

bool matchesAmong(const DomNode* node, const std::string& tag, const std::string& selector,
                  ElementIterator& it) {
    Selector wanted(selector);
    for (; node; node = followingSibling(node)) {
        if (matchesNode(node, tag, wanted.name, wanted.wanted, wanted.any)) {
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

std::pair<bool, std::string> attribute(const ElementIterator& at, const std::string& name) {
    std::string_view value;
    if (!at.node->data.isTag() || !findAttribute(at.node->data.text(), name, value)) {
        return {false, std::string()};
    }
    return {true, std::string(value)};
}

bool matchesElement(const ElementIterator& at, const std::string& tag, const std::string& selector) {
    Selector wanted(selector);
    return matchesNode(at.node, tag, wanted.name, wanted.wanted, wanted.any);
}

bool findElement(const std::string& tag, const std::string& selector, ElementIterator& it) {
    if (!it.node) return false;
    Selector wanted(selector);
    const DomNode* boundary = it.node->parent;
    const DomNode* node = it.node;
    while (node) {
        if (node->parent &&
            matchesNode(node, tag, wanted.name, wanted.wanted, wanted.any)) {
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

bool findChild(const std::string& tag, const std::string& selector, ElementIterator& it) {
    return it.node && matchesAmong(it.node->first_child, tag, selector, it);
}

bool findNextSibling(const std::string& tag, const std::string& selector, ElementIterator& it) {
    return it.node && matchesAmong(followingSibling(it.node), tag, selector, it);
}

bool followPath(const std::string& path, ElementIterator& it) {
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!findChild(step, std::string(), it)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}
