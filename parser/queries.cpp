#include "parser/queries.h"

#include <cstring>

#include "chars/work_counters.h"
#include "parser/attributes.h"

namespace {

// Whether `text` holds `part` (not empty). Tag texts are short: testing the
// first and last letters in place beats the library's calls. At most
// part.size() compares a byte of text; parts are the readers' own selector
// values, a few dozen bytes at most, so this is linear.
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

bool matchesNode(const ParsedPage& page, NodeIndex at, const ElementMatcher& wanted) {
    ++workCounters.nodesTested;
    const PageNode& node = page.node(at);
    if (node.kind != NodeKind::tag) return false;
    // Tag names are short: most differ in length or first letter. They are
    // compared as htmlcxx's tagName() gives them, case kept: "div" is not
    // "<DIV>".
    if (node.nameLength != wanted.tag.size()) return false;
    const char* name = page.text().data() + node.textStart + 1;
    for (size_t i = 0; i < wanted.tag.size(); ++i) {
        if (name[i] != wanted.tag[i]) return false;
    }
    if (wanted.anySelector) return true;
    // A wanted value must stand in the tag text: most tags are ruled out here.
    const std::string_view tagText = page.textOf(at);
    if (!wanted.value.empty() && !contains(tagText, wanted.value)) return false;
    std::string_view value;
    if (!findAttribute(tagText, wanted.name, value)) return false;
    return value == wanted.value || wanted.value.empty();
}

// The first match among `at` and its following siblings.
bool matchesAmong(ElementIterator at, const ElementMatcher& wanted, ElementIterator& it) {
    for (; at.valid(); at = at.nextSibling()) {
        if (matchesNode(*at.page, at.index, wanted)) {
            it = at;
            return true;
        }
    }
    return false;
}

MatchTable& matchTableOf(const ParsedPage& page, std::string_view tag, std::string_view selector) {
    // A page is searched for a handful of selectors at most, the readers'
    // own, so this look-up is short; each table holds at most one entry a
    // node.
    std::vector<MatchTable>& tables = page.matchTables();
    for (MatchTable& table : tables) {
        if (table.tag == tag && table.selector == selector) return table;
    }
    tables.push_back(MatchTable{std::string(tag), std::string(selector), {}, 1});
    return tables.back();
}

// The first match in [start, end), start > 0, from the page's table for
// the selector, testing only nodes no search has tested before.
NodeIndex firstMatchIn(const ParsedPage& page, MatchTable& table, NodeIndex start, NodeIndex end) {
    if (table.next.size() <= start && table.tested < end) {
        const ElementMatcher wanted(table.tag, table.selector);
        do {
            if (matchesNode(page, table.tested, wanted)) table.next.resize(table.tested + 1, table.tested);
            ++table.tested;
        } while (table.next.size() <= start && table.tested < end);
    }
    if (table.tested == page.size()) table.next.resize(page.size(), noNode);
    if (start >= table.next.size()) return noNode;  // [start, end) tested: nothing there
    const NodeIndex found = table.next[start];
    return found < end ? found : noNode;
}

}  // namespace

ElementMatcher::ElementMatcher(std::string_view tagName, std::string_view selector)
    : tag(tagName), anySelector(selector.empty()) {
    splitSelector(selector, name, value);
}

bool ElementMatcher::matches(const ElementIterator& at) const { return at.valid() && matchesNode(*at.page, at.index, *this); }

ElementIterator pageTop(const ParsedPage& page) { return {&page, 0}; }

bool attributeView(const ElementIterator& at, std::string_view name, std::string_view& value) {
    value = std::string_view();
    return at.isTag() && findAttribute(at.text(), name, value);
}

bool findElement(std::string_view tag, std::string_view selector, ElementIterator& it) {
    if (!it.valid()) return false;
    const ParsedPage& page = *it.page;
    // Nodes are in document order: the walk is the stretch from the node to
    // the end of its parent's subtree. The root itself never matches.
    // Searches from one block after another (a page of blocks without tags
    // looks for them to the page's end each time) share one table.
    const NodeIndex found =
        firstMatchIn(page, matchTableOf(page, tag, selector), it.index == 0 ? 1 : it.index, page.chainEndOf(it.index));
    if (found == noNode) return false;
    it.index = found;
    return true;
}

void findEveryElement(std::string_view tag, std::string_view selector, const ParsedPage& page,
                      std::vector<ElementIterator>& found) {
    const ElementMatcher wanted(tag, selector);
    for (NodeIndex at = 1; at < page.size(); ++at) {
        if (matchesNode(page, at, wanted)) found.push_back({&page, at});
    }
}

std::string textWithin(const ElementIterator& element) {
    std::string text;
    const ParsedPage& page = *element.page;
    for (NodeIndex at = element.index + 1; at < page.node(element.index).subtreeEnd; ++at) {
        if (page.node(at).kind == NodeKind::text) text += page.textOf(at);
    }
    return text;
}

bool liesWithin(const ElementIterator& at, const ElementIterator& ancestor) {
    return at.valid() && ancestor.valid() && at.page == ancestor.page && at.index > ancestor.index &&
           at.index < at.page->node(ancestor.index).subtreeEnd;
}

bool findChild(std::string_view tag, std::string_view selector, ElementIterator& it) {
    return it.valid() && matchesAmong(it.firstChild(), ElementMatcher(tag, selector), it);
}

bool findNextSibling(std::string_view tag, std::string_view selector, ElementIterator& it) {
    return it.valid() && matchesAmong(it.nextSibling(), ElementMatcher(tag, selector), it);
}

bool followPath(std::string_view path, ElementIterator& it) {
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view step = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!findChild(step, std::string_view(), it)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}
