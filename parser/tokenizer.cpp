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

struct TagName {
    size_t length;
    uint64_t key;  // see TreeBuilder::addToShortNameKey; 0 when too long
};

// The page's bytes and the scans over them, as htmlcxx makes them: where a
// tag, a comment or a run of text ends, and what a tag is named.
struct PageScan {
    const char* s;
    size_t n;

    // The byte at `i`; past the end, the zero that ends a C string (htmlcxx
    // reads it there while it looks for a literal's end tag).
    char at(size_t i) const { return i < n ? s[i] : '\0'; }

    // htmlcxx's ParserSax::parseHtmlTag: the name is the run of letters and
    // digits (isalnum) after "<" or "</", so "<my-widget>" is named "my" and
    // "<h:p>" "h", where a browser's name runs to white space, "/" or ">".
    // The name keeps its case; end tags match it whatever theirs.
    TagName tagNameAt(size_t c, size_t end) const {
        uint64_t key = 0;
        size_t i = c;
        for (; i < end && isAsciiAlnum(s[i]); ++i) key = TreeBuilder::addToShortNameKey(key, s[i]);
        const size_t length = i - c;
        return {length, length <= TreeBuilder::shortNameLength ? key : 0};
    }

    bool startsDashes(size_t e) const { return e + 1 < n && s[e] == '-' && s[e + 1] == '-'; }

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
            if (c >= n || s[c] == '>') break;
            ++c;  // past "="
            while (c < n && isCSpace(s[c])) ++c;
            if (c >= n) break;
            if (s[c] == '"' || s[c] == '\'') {
                const void* close = std::memchr(s + c + 1, s[c], n - c - 1);
                c = close ? static_cast<size_t>(static_cast<const char*>(close) - s) + 1 : c + 1;
            }
        }
        return c < n ? c + 1 : c;
    }

    // The first "<" from `c`, or the page's end.
    size_t nextTagStart(size_t c) const {
        const void* found = c < n ? std::memchr(s + c, '<', n - c) : nullptr;
        return found ? static_cast<size_t>(static_cast<const char*>(found) - s) : n;
    }

    // The first ">" or "=" from `c`, or the page's end.
    size_t nextTagStop(size_t c) const {
        while (c < n && s[c] != '>' && s[c] != '=') ++c;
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
        while (c < n) {
            if (s[c++] == '-' && c < n && s[c] == '-') {
                const size_t dash = c;
                while (++c < n && isCSpace(s[c])) {
                }
                if (c >= n || s[c++] == '>') break;
                c = dash;
            }
        }
        return c;
    }
};

class Tokenizer {
public:
    Tokenizer(std::string_view page, TreeBuilder& out) : page_{page.data(), page.size()}, out_(out) {}

    // The loop of htmlcxx's ParserSax::parse: text runs to a "<" that starts
    // markup; inside a literal element, to its end tag.
    void run() {
        size_t begin = 0;  // start of the text not yet handed over
        size_t c = 0;
        while (c < page_.n) {
            if (literal_) {
                if (!skipLiteral(begin, c)) return finishAt(begin, page_.n);
                // `c` is now on the "<" of the literal's end tag.
            } else {
                c = page_.nextTagStart(c);
                if (c == page_.n) break;
            }
            const size_t markupEnd = markupAt(begin, c);
            if (markupEnd == 0) {
                ++c;  // a "<" that is text
                continue;
            }
            c = begin = markupEnd;
        }
        finishAt(begin, page_.n);
    }

private:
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
        if (d >= page_.n) return 0;
        const char next = page_.s[d];
        // A letter (isalpha, "C" locale): a start tag, cut where skipHtmlTag
        // stops and named by parseHtmlTag.
        if (isAsciiAlpha(next)) {
            textBefore(begin, c);
            const size_t end = page_.skipTag(d);
            const TagName name = page_.tagNameAt(d, end);
            out_.startTag(c, end, name.length, name.key);
            enterLiteral(d, name.length);
            return end;
        }
        // "</" and a letter: an end tag. "</" and anything else is read the
        // same way but becomes a comment (htmlcxx: "not a conforming end of
        // tag, treat as comment as Mozilla does"); a browser drops "</>".
        if (next == '/') {
            textBefore(begin, c);
            const size_t end = page_.skipTag(d);
            if (d + 1 < page_.n && isAsciiAlpha(page_.s[d + 1])) {
                const TagName name = page_.tagNameAt(d + 1, end);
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
            const size_t end = page_.startsDashes(d + 1) ? page_.skipComment(d + 3) : page_.skipTag(d);
            out_.comment(c, end);
            return end;
        }
        // "<?xml ...>", "<%...%>": comments up to skipHtmlTag's ">".
        if (next == '?' || next == '%') {
            textBefore(begin, c);
            const size_t end = page_.skipTag(d);
            out_.comment(c, end);
            return end;
        }
        return 0;
    }

    // parseHtmlTag: a start tag whose whole name is a literal element's,
    // case ignored (strcasecmp), enters literal mode; "<script/>" too, as
    // htmlcxx ignores a closing "/".
    void enterLiteral(size_t name, size_t length) {
        // Most names are of other lengths or start with another letter.
        if (length < 3 || length > 9) return;
        const char first = asciiLower(page_.s[name]);
        if (first != 's' && first != 'x' && first != 'p' && first != 't') return;
        for (const LiteralElement& element : literalElements) {
            if (element.length != length) continue;
            size_t i = 0;
            while (i < length && asciiLower(page_.s[name + i]) == element.name[i]) ++i;
            if (i == length) {
                literal_ = element.name;
                return;
            }
        }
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
            const size_t endText = page_.nextTagStart(c);
            if (endText == page_.n) return false;
            c = endText + 1;
            if (page_.at(c) == '/') {
                ++c;
                const char* l = literal_;
                while (*l && asciiLower(page_.at(c)) == *l) {
                    ++c;
                    ++l;
                }
                // plaintext never ends (htmlcxx's FIXME: Mozilla ends it).
                if (*l == '\0' && std::strcmp(literal_, "plaintext") != 0) {
                    while (isCSpace(page_.at(c))) ++c;
                    if (page_.at(c) == '>') {
                        textBefore(begin, endText);
                        literal_ = nullptr;
                        begin = c = endText;
                        return true;
                    }
                }
            } else if (page_.at(c) == '!') {
                if (page_.startsDashes(c + 1)) c = page_.skipComment(c + 3);
            }
        }
    }

    PageScan page_;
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
