#include "parser/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chars/ascii.h"

namespace {

// Elements whose content is read as text up to their own end tag.
struct LiteralElement {
    const char* name;
    size_t length;
};
const LiteralElement literalElements[] = {{"script", 6}, {"style", 5}, {"xmp", 3}, {"plaintext", 9}, {"textarea", 8}};

class Tokenizer {
public:
    Tokenizer(std::string_view page, TreeBuilder& out) : s_(page.data()), n_(page.size()), out_(out) {}

    void run() {
        size_t begin = 0;  // start of the text not yet handed over
        size_t c = 0;
        while (c < n_) {
            if (literal_) {
                if (!skipLiteral(begin, c)) return finishAt(begin, n_);
                // `c` is now on the "<" of the literal's end tag.
            } else {
                c = nextTagStart(c);
                if (c == n_) break;
            }
            const size_t markupEnd = markupAt(begin, c);
            if (markupEnd == 0) {
                ++c;  // a "<" that is text
                continue;
            }
            c = begin = markupEnd;
        }
        finishAt(begin, n_);
    }

private:
    // The byte at `i`; past the end, the zero that ends a C string (htmlcxx
    // reads it there while it looks for a literal's end tag).
    char at(size_t i) const { return i < n_ ? s_[i] : '\0'; }

    void finishAt(size_t begin, size_t end) {
        if (begin != end) out_.text(begin, end);
        out_.finish();
    }

    void textBefore(size_t begin, size_t c) {
        if (begin != c) out_.text(begin, c);
    }

    // Handles the markup starting at the "<" at `c`, after any text from
    // `begin`. Returns where it ends, or 0 when this "<" starts none.
    size_t markupAt(size_t begin, size_t c) {
        const size_t d = c + 1;
        if (d >= n_) return 0;
        const char next = s_[d];
        if (isAsciiAlpha(next)) {
            textBefore(begin, c);
            const size_t end = skipTag(d);
            const TagName name = tagNameAt(d, end);
            out_.startTag(c, end, name.length, name.key);
            enterLiteral(d, name.length);
            return end;
        }
        if (next == '/') {
            textBefore(begin, c);
            const size_t end = skipTag(d);
            if (d + 1 < n_ && isAsciiAlpha(s_[d + 1])) {
                const TagName name = tagNameAt(d + 1, end);
                out_.endTag(c, end, name.length, name.key);
            } else {
                out_.comment(c, end);  // "</>", "</ p>": not an end tag
            }
            return end;
        }
        if (next == '!') {
            textBefore(begin, c);
            const size_t end = startsDashes(d + 1) ? skipComment(d + 3) : skipTag(d);
            out_.comment(c, end);
            return end;
        }
        if (next == '?' || next == '%') {
            textBefore(begin, c);
            const size_t end = skipTag(d);
            out_.comment(c, end);
            return end;
        }
        return 0;
    }

    struct TagName {
        size_t length;
        uint64_t key;  // see TreeBuilder::shortNameKey; 0 when too long
    };

    // The run of letters and digits from `c`, within the tag.
    TagName tagNameAt(size_t c, size_t end) const {
        uint64_t key = 0;
        size_t i = c;
        for (; i < end && isAsciiAlnum(s_[i]); ++i) key = TreeBuilder::addToShortNameKey(key, s_[i]);
        const size_t length = i - c;
        return {length, length <= TreeBuilder::shortNameLength ? key : 0};
    }

    bool startsDashes(size_t e) const { return e + 1 < n_ && s_[e] == '-' && s_[e + 1] == '-'; }

    void enterLiteral(size_t name, size_t length) {
        // Most names are of other lengths or start with another letter.
        if (length < 3 || length > 9) return;
        const char first = asciiLower(s_[name]);
        if (first != 's' && first != 'x' && first != 'p' && first != 't') return;
        for (const LiteralElement& element : literalElements) {
            if (element.length != length) continue;
            size_t i = 0;
            while (i < length && asciiLower(s_[name + i]) == element.name[i]) ++i;
            if (i == length) {
                literal_ = element.name;
                return;
            }
        }
    }

    // Past the ">" that ends a tag whose name (or "/", "!", "?", "%") starts
    // at `c`. A quote right after "=" and white space hides ">" up to its
    // match; a quote without a match is passed over alone.
    size_t skipTag(size_t c) const {
        for (;;) {
            c = nextTagStop(c);
            if (c >= n_ || s_[c] == '>') break;
            ++c;  // past "="
            while (c < n_ && isCSpace(s_[c])) ++c;
            if (c >= n_) break;
            if (s_[c] == '"' || s_[c] == '\'') {
                const void* close = std::memchr(s_ + c + 1, s_[c], n_ - c - 1);
                c = close ? static_cast<size_t>(static_cast<const char*>(close) - s_) + 1 : c + 1;
            }
        }
        return c < n_ ? c + 1 : c;
    }

    // The first "<" from `c`, or the page's end.
    size_t nextTagStart(size_t c) const {
        const void* found = c < n_ ? std::memchr(s_ + c, '<', n_ - c) : nullptr;
        return found ? static_cast<size_t>(static_cast<const char*>(found) - s_) : n_;
    }

    // The first ">" or "=" from `c`, or the page's end.
    size_t nextTagStop(size_t c) const {
        while (c < n_ && s_[c] != '>' && s_[c] != '=') ++c;
        return c;
    }

    // Past the "--", optional white space and ">" that end a comment whose
    // body starts at `c`; the end of the page when there is none.
    size_t skipComment(size_t c) const {
        while (c < n_) {
            if (s_[c++] == '-' && c < n_ && s_[c] == '-') {
                const size_t dash = c;
                while (++c < n_ && isCSpace(s_[c])) {
                }
                if (c >= n_ || s_[c++] == '>') break;
                c = dash;
            }
        }
        return c;
    }

    // Inside a literal element: looks for its end tag from `c`. On finding
    // it, hands over the text before it, leaves literal mode with `begin`
    // and `c` on its "<", and returns true. Returns false at the page's end.
    // A "<!--" comment hides any end tag up to its own end.
    bool skipLiteral(size_t& begin, size_t& c) {
        for (;;) {
            const void* lt = std::memchr(s_ + c, '<', n_ - c);
            if (!lt) return false;
            const size_t endText = static_cast<size_t>(static_cast<const char*>(lt) - s_);
            c = endText + 1;
            if (at(c) == '/') {
                ++c;
                const char* l = literal_;
                while (*l && asciiLower(at(c)) == *l) {
                    ++c;
                    ++l;
                }
                // plaintext never ends.
                if (*l == '\0' && std::strcmp(literal_, "plaintext") != 0) {
                    while (isCSpace(at(c))) ++c;
                    if (at(c) == '>') {
                        textBefore(begin, endText);
                        literal_ = nullptr;
                        begin = c = endText;
                        return true;
                    }
                }
            } else if (at(c) == '!') {
                if (startsDashes(c + 1)) c = skipComment(c + 3);
            }
        }
    }

    const char* s_;
    size_t n_;
    TreeBuilder& out_;
    const char* literal_ = nullptr;  // the open literal element's name
};

}  // namespace

void tokenizePage(std::string_view page, TreeBuilder& builder) { Tokenizer(page, builder).run(); }

size_t maximumNodes(std::string_view page) {
    const size_t count = static_cast<size_t>(std::count(page.begin(), page.end(), '<'));
    return std::min(2 * count + 2, page.size() + 1);
}
