#include "parser/attributes.h"

#include <string_view>

namespace {

constexpr size_t npos = std::string_view::npos;

std::string_view trimQuotedView(std::string_view s) {
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    bool openingQuote = false;
    if (start < s.size() && s[start] == '"') {
        ++start;
        openingQuote = true;
    }
    size_t end = s.size();
    while (end > start && s[end - 1] == ' ') --end;
    if (openingQuote && end > start && s[end - 1] == '"') --end;
    return s.substr(start, end - start);
}

// Walks the tokens of one tag text. The remaining text is always a stretch
// text[begin, end) of the original, and `begin` only grows, so the quote
// found for one token is kept for the next: a tag of many attributes with
// one stray quote far away is still read in linear time.
struct TokenScanner {
    std::string_view text;
    size_t begin = 0;
    size_t end = 0;
    size_t quote = npos;  // first '"' at or after quoteFrom, or npos
    size_t quoteFrom = npos;

    size_t firstQuoteFrom(size_t from) {
        if (quoteFrom == npos || from < quoteFrom || (quote != npos && quote < from)) {
            quote = text.find('"', from);
            quoteFrom = from;
        }
        return quote != npos && quote < end ? quote : npos;
    }

    void setRest(std::string_view rest) {
        begin = static_cast<size_t>(rest.data() - text.data());
        end = begin + rest.size();
    }

    std::string_view next() {
        std::string_view rest = text.substr(begin, end - begin);
        size_t space = rest.find(' ');
        size_t openQuote = firstQuoteFrom(begin);
        if (openQuote != npos) openQuote -= begin;

        size_t cut;
        if (space == npos) {
            cut = npos;
        } else if (openQuote != npos && openQuote < space) {
            size_t closeQuote = rest.find('"', openQuote + 1);
            if (closeQuote == npos) {
                cut = npos;
            } else if (closeQuote > space) {
                cut = rest.find(' ', closeQuote);
            } else {
                cut = space;
            }
        } else {
            cut = space;
        }
        if (cut == npos) {
            std::string_view token = trimQuotedView(rest);
            begin = end;
            return token;
        }
        std::string_view token = trimQuotedView(rest.substr(0, cut));
        setRest(trimQuotedView(rest.substr(cut)));
        return token;
    }
};

}  // namespace

void splitSelector(std::string_view selector, std::string_view& name, std::string_view& value) {
    size_t equals = selector.find('=');
    name = trimQuotedView(selector.substr(0, equals));
    value = equals == npos ? std::string_view() : trimQuotedView(selector.substr(equals + 1));
}

namespace {

// The scanner positioned after the tag name of a raw tag text.
TokenScanner scanAttributes(std::string_view tagText) {
    size_t open = tagText.find('<');
    size_t start = open == npos ? 0 : open + 1;
    size_t close = tagText.rfind('>');
    size_t end = (close == npos || close < start) ? tagText.size() : close;

    TokenScanner scanner{tagText, 0, tagText.size()};
    scanner.setRest(trimQuotedView(tagText.substr(start, end - start)));
    scanner.next();  // the tag name
    return scanner;
}

void splitAttribute(std::string_view token, std::string_view& name, std::string_view& value) {
    size_t equals = token.find('=');
    name = trimQuotedView(equals == npos ? token : token.substr(0, equals));
    value = trimQuotedView(equals == npos ? std::string_view() : token.substr(equals + 1));
}

}  // namespace

namespace {

enum class Lookup { found, missing, unusual };

// Most tags are plain: "<name a=\"v\" b=w c>", no quote but in a value
// right after its "=" and at the end of its word, no space inside quotes.
// Their tokens are then just the space-separated words, so one pass over the
// text answers. Anything else is `unusual` and goes to the full scanner.
Lookup findPlainAttribute(std::string_view tagText, std::string_view wanted, std::string_view& value) {
    if (tagText.size() < 2 || tagText.front() != '<' || tagText.back() != '>') return Lookup::unusual;
    const std::string_view inner = tagText.substr(1, tagText.size() - 2);
    size_t at = 0;
    bool tagName = true;
    while (at < inner.size()) {
        if (inner[at] == ' ') {
            ++at;
            continue;
        }
        // One pass over the word: its first "=" and its quotes.
        const size_t start = at;
        size_t equals = npos, quote = npos, lastQuote = npos, quotes = 0;
        for (; at < inner.size() && inner[at] != ' '; ++at) {
            if (inner[at] == '=') {
                if (equals == npos) equals = at - start;
            } else if (inner[at] == '"') {
                if (quotes++ == 0) quote = at - start;
                lastQuote = at - start;
            }
        }
        const std::string_view word = inner.substr(start, at - start);
        // Only a value quoted whole: a="v".
        if (quotes != 0 && (quotes != 2 || equals == npos || quote != equals + 1 || lastQuote != word.size() - 1)) {
            return Lookup::unusual;
        }
        if (tagName) {
            tagName = false;
            continue;
        }
        const std::string_view name = word.substr(0, equals);
        if (name != wanted) continue;
        value = equals == npos ? std::string_view() : word.substr(equals + 1);
        if (quote != npos) value = value.substr(1, value.size() - 2);
        return Lookup::found;
    }
    return Lookup::missing;
}

}  // namespace

bool findAttribute(std::string_view tagText, std::string_view wanted, std::string_view& value) {
    value = std::string_view();
    // Attributes follow the tag name after a space: most tags have none.
    if (tagText.find(' ') == npos) return false;
    const Lookup plain = findPlainAttribute(tagText, wanted, value);
    if (plain != Lookup::unusual) return plain == Lookup::found;
    TokenScanner scanner = scanAttributes(tagText);
    for (std::string_view token; !(token = scanner.next()).empty();) {
        std::string_view name, candidate;
        splitAttribute(token, name, candidate);
        if (name == wanted) {
            value = candidate;
            return true;
        }
    }
    return false;
}
