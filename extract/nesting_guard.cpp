/*
 * Measures how deep elements would nest under htmlcxx's parse without building a tree. A Scanner
 * wraps the text and offers skipping steps, past a tag, a comment or a literal element's content,
 * each returning the next position to scan. deepestNesting moves from one "<" to the next, keeping
 * a stack of open elements and a count per name, so an end tag with no open element of its name is
 * ignored. It returns as soon as the depth passes the limit.
 */
#include "extract/nesting_guard.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Elements whose content htmlcxx reads as text up to their own end tag.
const char* const literalElements[] = {"script", "style", "xmp", "plaintext", "textarea"};

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiAlpha(c) || (c >= '0' && c <= '9'); }
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The scanner follows htmlcxx's ParserSax position by position.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    // Past the ">" that ends a tag; quoted attribute values hide their ">".
    size_t skipTag(size_t c) const {
        // A quote starts a value only right after "=" and any spaces; an unclosed quote is stepped
        // over as a single character.
        while (c < s_.size() && s_[c] != '>') {
            if (s_[c] != '=') {
                ++c;
                continue;
            }
            ++c;
            while (c < s_.size() && isCSpace(s_[c])) ++c;
            if (c >= s_.size()) break;
            if (s_[c] == '"' || s_[c] == '\'') {
                size_t close = s_.find(s_[c], c + 1);
                c = close == std::string_view::npos ? c + 1 : close + 1;
            }
        }
        // Without a closing ">", the position returned is the end of the text.
        return c < s_.size() ? c + 1 : c;
    }

    // `c` is just past "<!--".
    size_t skipComment(size_t c) const {
        while (c < s_.size()) {
            // After "--", spaces may come before ">"; otherwise scanning resumes at the second
            // dash, so "--->" still ends the comment.
            if (s_[c++] == '-' && c < s_.size() && s_[c] == '-') {
                size_t dash = c;
                while (++c < s_.size() && isCSpace(s_[c])) {
                }
                if (c >= s_.size()) break;
                if (s_[c++] == '>') break;
                c = dash;
            }
        }
        // Past the ">" that ends the comment, or the end of the text when it has none.
        return c;
    }

    // The lower-cased name of the tag whose name starts at `c`.
    std::string nameAt(size_t c, size_t tagEnd) const {
        std::string name;
        while (c < tagEnd && isAsciiAlnum(s_[c])) name += lower(s_[c++]);
        return name;
    }

    // From `c` inside a literal element, the position of the "<" of its end
    // tag, or the end of the text.
    size_t skipLiteral(size_t c, const std::string& literal) const {
        for (;;) {
            c = s_.find('<', c);
            if (c == std::string_view::npos) return s_.size();
            size_t lt = c++;
            if (c < s_.size() && s_[c] == '/') {
                ++c;
                size_t i = 0;
                while (i < literal.size() && c < s_.size() && lower(s_[c]) == literal[i]) ++c, ++i;
                // A plaintext element never ends, so its content runs to the end of the text. Only
                // spaces may follow the name, so "</script x>" closes nothing.
                if (i == literal.size() && literal != "plaintext") {
                    while (c < s_.size() && isCSpace(s_[c])) ++c;
                    if (c < s_.size() && s_[c] == '>') return lt;
                }
            } else if (c < s_.size() && s_[c] == '!') {
                // Comments inside literal content are skipped, so an end tag written inside one
                // closes nothing.
                if (c + 2 < s_.size() && s_[c + 1] == '-' && s_[c + 2] == '-') c = skipComment(c + 3);
            }
        }
    }

    size_t size() const { return s_.size(); }
    size_t findTagStart(size_t from) const {
        size_t lt = s_.find('<', from);
        return lt == std::string_view::npos ? s_.size() : lt;
    }
    // Past the end this yields '\0', so a lookahead needs no bounds test of its own.
    char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

private:
    std::string_view s_;
};

bool isLiteral(const std::string& name) {
    for (const char* literal : literalElements) {
        if (name == literal) return true;
    }
    return false;
}

}  // namespace

size_t deepestNesting(const std::string& text, size_t limit) {
    Scanner scan(text);
    // Open elements, innermost last, each pointing at the count of open
    // elements of its name, so an end tag finds in constant time whether it
    // closes anything.
    std::unordered_map<std::string, size_t> openByName;
    // Pointers to unordered_map elements stay valid when later names are inserted, so the stack
    // can hold them.
    std::vector<std::pair<const std::string, size_t>*> open;
    size_t deepest = 0;
    size_t c = 0;
    while ((c = scan.findTagStart(c)) < scan.size()) {
        // A "<" as the last character opens nothing.
        if (c + 1 >= scan.size()) break;
        char next = scan.at(c + 1);
        if (isAsciiAlpha(next)) {
            size_t end = scan.skipTag(c + 1);
            std::string name = scan.nameAt(c + 1, end);
            auto& entry = *openByName.try_emplace(name, 0).first;
            ++entry.second;
            open.push_back(&entry);
            deepest = std::max(deepest, open.size());
            if (deepest > limit) return deepest;
            // A literal element's content is skipped to the "<" of its end tag, which the next
            // pass reads as an end tag.
            c = isLiteral(name) ? scan.skipLiteral(end, name) : end;
        } else if (next == '/') {
            size_t end = scan.skipTag(c + 1);
            // "</" not followed by a letter is skipped as a tag and closes nothing.
            if (isAsciiAlpha(scan.at(c + 2))) {
                auto entry = openByName.find(scan.nameAt(c + 2, end));
                // A count above zero guarantees the loop reaches that entry. With html, b and i
                // open, "</b>" pops i, then b.
                if (entry != openByName.end() && entry->second > 0) {
                    for (;;) {
                        auto* top = open.back();
                        open.pop_back();
                        --top->second;
                        if (top == &*entry) break;
                    }
                }
            }
            c = end;
        } else if (next == '!') {
            // Only "<!--" starts a comment; any other "<!" declaration is skipped as a tag.
            c = (scan.at(c + 2) == '-' && scan.at(c + 3) == '-' && c + 3 < scan.size())
                    ? scan.skipComment(c + 4)
                    : scan.skipTag(c + 1);
        } else if (next == '?' || next == '%') {
            c = scan.skipTag(c + 1);
        } else {
            // Any other "<" is plain text.
            ++c;
        }
    }
    return deepest;
}
