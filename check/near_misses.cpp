#include "check/near_misses.h"

#include "chars/ascii.h"

namespace {

constexpr size_t mostSpelled = 200;  // bytes of a start tag a report quotes
constexpr size_t npos = std::string_view::npos;

// White space as browsers read it between attributes: space, tab, LF, FF, CR.
bool isTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The value of the first attribute called `wanted` (any letter case) in a
// start tag's text from `at`, just past the tag name, read as a browser
// reads attributes; only a name after white space counts. One pass; the
// value views `tagText`.
bool findAttributeLeniently(std::string_view tagText, size_t at, std::string_view wanted, std::string_view& value) {
    const size_t end = tagText.size();
    while (at < end) {
        const bool afterSpace = isTagSpace(tagText[at]);
        while (at < end && isTagSpace(tagText[at])) ++at;
        if (at == end || tagText[at] == '>') return false;
        const size_t nameStart = at;
        while (at < end && !isTagSpace(tagText[at]) && tagText[at] != '=' && tagText[at] != '>') ++at;
        const std::string_view name = tagText.substr(nameStart, at - nameStart);
        const size_t nameEnd = at;
        while (at < end && isTagSpace(tagText[at])) ++at;
        std::string_view candidate;
        if (at < end && tagText[at] == '=') {
            ++at;
            while (at < end && isTagSpace(tagText[at])) ++at;
            if (at < end && (tagText[at] == '"' || tagText[at] == '\'')) {
                const size_t close = tagText.find(tagText[at], at + 1);
                const size_t valueEnd = close == npos ? end : close;
                candidate = tagText.substr(at + 1, valueEnd - at - 1);
                at = close == npos ? end : close + 1;
            } else {
                const size_t valueStart = at;
                while (at < end && !isTagSpace(tagText[at]) && tagText[at] != '>') ++at;
                candidate = tagText.substr(valueStart, at - valueStart);
            }
        } else {
            // A name alone: the white space after it comes before the next name.
            at = nameEnd;
        }
        if (afterSpace && equalsIgnoringAsciiCase(name, wanted)) {
            value = candidate;
            return true;
        }
    }
    return false;
}

bool holdsWord(std::string_view words, std::string_view word) {
    size_t at = 0;
    while (at < words.size()) {
        while (at < words.size() && isTagSpace(words[at])) ++at;
        const size_t start = at;
        while (at < words.size() && !isTagSpace(words[at])) ++at;
        if (at > start && equalsIgnoringAsciiCase(words.substr(start, at - start), word)) return true;
    }
    return false;
}

}  // namespace

void findNearMisses(const ParsedPage& page, const ElementMatcher& exact, std::vector<NearMiss>& found) {
    if (exact.anySelector || exact.value.empty()) return;
    for (NodeIndex at = 1; at < page.size(); ++at) {
        const PageNode& node = page.node(at);
        if (node.kind != NodeKind::tag || !equalsIgnoringAsciiCase(page.tagNameOf(at), exact.tag)) continue;
        const std::string_view tagText = page.textOf(at);
        std::string_view value;
        if (!findAttributeLeniently(tagText, 1 + node.nameLength, exact.name, value)) continue;
        if (!holdsWord(value, exact.value)) continue;
        const ElementIterator element{&page, at};
        // Only the few tags read as near misses above reach the exact test.
        if (exact.matches(element)) continue;
        found.push_back({element, std::string(tagText.substr(0, mostSpelled))});
    }
}

ElementIterator enclosingMatch(const ElementIterator& at, const ElementMatcher& matcher) {
    constexpr int farthest = 64;
    const ParsedPage& page = *at.page;
    NodeIndex around = page.parentOf(at.index);
    for (int step = 0; step < farthest && around != noNode; ++step, around = page.parentOf(around)) {
        const ElementIterator element{&page, around};
        if (matcher.matches(element)) return element;
    }
    return ElementIterator{};
}
