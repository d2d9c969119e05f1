#include "check/near_misses.h"

#include <algorithm>
#include <utility>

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

NearMissSearch::NearMissSearch(std::vector<const ElementMatcher*> wanted) : wanted_(std::move(wanted)) {
    for (const ElementMatcher* exact : wanted_) {
        plain_.push_back(writtenAsWanted(*exact));
        if (exact->tag.empty() || exact->tag.size() >= sizeof nameLengths_) continue;
        nameLengths_[exact->tag.size()] = true;
        firstLetters_[static_cast<unsigned char>(asciiLower(exact->tag[0]))] = true;
    }
}

void NearMissSearch::find(const ParsedPage& page, std::vector<NearMiss>& found) const {
    const std::string_view text = page.text();
    for (NodeIndex at = 1; at < page.size(); ++at) {
        const PageNode& node = page.node(at);
        // A tag of no attribute is passed over too.
        if (node.kind != NodeKind::tag || node.nameLength >= sizeof nameLengths_ || !nameLengths_[node.nameLength] ||
            node.textLength <= node.nameLength + 2 ||
            !firstLetters_[static_cast<unsigned char>(asciiLower(text[node.textStart + 1]))]) {
            continue;
        }
        const std::string_view tagName = page.tagNameOf(at);
        const std::string_view tagText = page.textOf(at);
        // The attribute last read, for the matchers after it that want it.
        std::string_view readName, value;
        bool read = false, held = false;
        for (size_t i = 0; i < wanted_.size(); ++i) {
            const ElementMatcher& exact = *wanted_[i];
            if (tagText == plain_[i]) break;
            if (exact.anySelector || exact.value.empty() || !equalsIgnoringAsciiCase(tagName, exact.tag)) continue;
            if (!read || readName != exact.name) {
                held = findAttributeLeniently(tagText, 1 + node.nameLength, exact.name, value);
                read = true;
                readName = exact.name;
            }
            if (!held || !holdsWord(value, exact.value)) continue;
            const ElementIterator element{&page, at};
            // Only the few tags read as near misses above reach the exact test.
            if (exact.matches(element)) continue;
            found.push_back({element, std::string(tagText.substr(0, mostSpelled)), i});
        }
    }
}

ElementIterator enclosingMatch(const ElementIterator& at, const ElementMatcher& matcher) {
    // At most 64 ancestors are looked at: a near miss's block is close
    // around it, and a page nested a million deep costs no more per miss.
    constexpr int farthest = 64;
    ElementIterator around = at.parent();
    for (int step = 0; step < farthest && around.valid(); ++step, around = around.parent()) {
        if (matcher.matches(around)) return around;
    }
    return ElementIterator{};
}

std::string writtenAsWanted(const ElementMatcher& exact) {
    std::string written = "<" + std::string(exact.tag);
    if (!exact.name.empty()) written += " " + std::string(exact.name) + "=\"" + std::string(exact.value) + "\"";
    return written + ">";
}
