#include "parser/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chars/ascii.h"

namespace {

// htmlcxx's literal_mode_elem table (ParserSax.tcc): after a start tag of
// one of these names, ParserSax::parse takes everything up to the matching
// end tag as one text node. textarea is one too: the table's is_cdata flag,
// 0 for it, is never read. A browser reads title this way too, and decodes
// character references in both.
struct LiteralElement {
    const char* name;
    size_t length;
};
const LiteralElement literalElements[] = {{"script", 6}, {"style", 5}, {"xmp", 3}, {"plaintext", 9}, {"textarea", 8}};

class Tokenizer {
public:
    Tokenizer(std::string_view page, TreeBuilder& out) : s_(page.data()), n_(page.size()), out_(out) {}

    // The loop of htmlcxx's ParserSax::parse: text runs to a "<" that starts
    // markup; inside a literal element, to its end tag.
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
    // The branches of ParserSax::parse on the byte after "<", in its order.
    // A "<" before anything else (space, digit, a byte from 0x80, another
    // "<") or at the page's end is text, as in a browser.
    size_t markupAt(size_t begin, size_t c) {
        const size_t d = c + 1;
        if (d >= n_) return 0;
        const char next = s_[d];
        // A letter (isalpha, "C" locale): a start tag, cut where skipHtmlTag
        // stops and named by parseHtmlTag.
        if (isAsciiAlpha(next)) {
            textBefore(begin, c);
            const size_t end = skipTag(d);
            const TagName name = tagNameAt(d, end);
            out_.startTag(c, end, name.length, name.key);
            enterLiteral(d, name.length);
            return end;
        }
        // "</" and a letter: an end tag. "</" and anything else is read the
        // same way but becomes a comment (htmlcxx: "not a conforming end of
        // tag, treat as comment as Mozilla does"); a browser drops "</>".
        if (next == '/') {
            textBefore(begin, c);
            const size_t end = skipTag(d);
            if (d + 1 < n_ && isAsciiAlpha(s_[d + 1])) {
                const TagName name = tagNameAt(d + 1, end);
                out_.endTag(c, end, name.length, name.key);
            } else {
                out_.comment(c, end);  // "</>", "</ p>"
            }
            return end;
        }
        // "<!--" starts a comment that ends where skipHtmlComment says; any
        // other "<!" (a doctype, "<![CDATA[") is a comment up to the ">"
        // skipHtmlTag finds, quotes after "=" included.
        if (next == '!') {
            textBefore(begin, c);
            const size_t end = startsDashes(d + 1) ? skipComment(d + 3) : skipTag(d);
            out_.comment(c, end);
            return end;
        }
        // "<?xml ...>", "<%...%>": comments up to skipHtmlTag's ">".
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
        uint64_t key;  // see TreeBuilder::addToShortNameKey; 0 when too long
    };

    // htmlcxx's ParserSax::parseHtmlTag: the name is the run of letters and
    // digits (isalnum) after "<" or "</", so "<my-widget>" is named "my" and
    // "<h:p>" "h", where a browser's name runs to white space, "/" or ">".
    // The name keeps its case; end tags match it whatever theirs.
    TagName tagNameAt(size_t c, size_t end) const {
        uint64_t key = 0;
        size_t i = c;
        for (; i < end && isAsciiAlnum(s_[i]); ++i) key = TreeBuilder::addToShortNameKey(key, s_[i]);
        const size_t length = i - c;
        return {length, length <= TreeBuilder::shortNameLength ? key : 0};
    }

    bool startsDashes(size_t e) const { return e + 1 < n_ && s_[e] == '-' && s_[e + 1] == '-'; }

    // parseHtmlTag: a start tag whose whole name is a literal element's,
    // case ignored (strcasecmp), enters literal mode; "<script/>" too, as
    // htmlcxx ignores a closing "/".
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
    // at `c`, as htmlcxx's ParserSax::skipHtmlTag finds it. A quote right
    // after "=" and white space hides ">" up to its match, looked for to the
    // page's end, not the tag's: '<a title="x>' swallows all up to the next
    // '"'. A quote anywhere else hides nothing ("<a b 'c>'>" ends at "c>"),
    // and one without a match is passed over alone, where a browser would
    // run the value to the page's end. Unmatched, a quote is the page's last
    // of its kind: at most two searches a page fail, and the scan is linear.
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
    // body starts at `c`; the end of the page when there is none. This is
    // htmlcxx's ParserSax::skipHtmlComment: the dashes of "<!--" never count,
    // so "<!-->" and "<!--->" do not end at once as in a browser; "-- >"
    // ends a comment and "--!>" does not. After a "--" that no ">" follows
    // the search goes on from its second dash: each byte is looked at most
    // twice, so the scan stays linear.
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
    // This is the literal loop at the top of htmlcxx's ParserSax::parse: the
    // end tag is "</", the name in any case, optional white space and ">",
    // so "</script foo>" and "</scripts>" end nothing, where a browser's
    // script would end at the first; and a "<!--" comment hides any end tag
    // up to its own end, in every literal element. The end tag found is then
    // read again as markup, by the ordinary branch.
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
                // plaintext never ends (htmlcxx's FIXME: Mozilla ends it).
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

// Besides the root and the text after the last "<", each "<" gives at most
// two nodes; and every node but the root holds at least one byte.
size_t maximumNodes(std::string_view page) {
    const size_t count = static_cast<size_t>(std::count(page.begin(), page.end(), '<'));
    return std::min(2 * count + 2, page.size() + 1);
}
