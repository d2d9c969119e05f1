/*
 * Spells out the attribute rules as plain string steps, for the tests to hold the program's lookup
 * against. buildAttributeTable keeps the text between the first '<' and the last '>', and skips
 * the tag name. It then takes token after token with nextAttributeToken and splits each at its
 * first '=', passing both halves through trimQuoted.
 */
#include "parser/attribute_table_reference.h"

namespace {
const std::string::size_type npos = std::string::npos;
}

std::string trimQuoted(const std::string& s) {
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    bool openingQuote = false;
    if (start < s.size() && s[start] == '"') {
        ++start;
        openingQuote = true;
    }
    size_t end = s.size();
    while (end > start && s[end - 1] == ' ') --end;
    // A closing quote goes only when an opening one went: x" keeps its quote, and "a"" loses just
    // one, leaving a".
    if (openingQuote && end > start && s[end - 1] == '"') --end;
    return s.substr(start, end - start);
}

void splitSelector(const std::string& selector, std::string& name, std::string& value) {
    const size_t equals = selector.find('=');
    if (equals == npos) {
        name = trimQuoted(selector);
        value.clear();
        return;
    }
    name = trimQuoted(selector.substr(0, equals));
    value = trimQuoted(selector.substr(equals + 1));
}

std::string nextAttributeToken(std::string& rest) {
    const size_t space = rest.find(' ');
    const size_t quote = rest.find('"');
    const size_t closing = quote == npos ? npos : rest.find('"', quote + 1);
    size_t cut;
    // A quote shields spaces only if it comes before the first space and closes after it, or never
    // closes. For class="uno dos" id=x the cut moves to the space after the closing quote.
    if (quote != npos && quote < space && (closing == npos || closing > space)) {
        cut = closing == npos ? npos : rest.find(' ', closing);
    } else {
        cut = space;
    }
    if (cut == npos) {
        std::string token = trimQuoted(rest);
        rest.clear();
        return token;
    }
    std::string token = trimQuoted(rest.substr(0, cut));
    rest = trimQuoted(rest.substr(cut));
    return token;
}

AttributeTable buildAttributeTable(const std::string& tagText) {
    const size_t open = tagText.find('<');
    const size_t start = open == npos ? 0 : open + 1;
    const size_t close = tagText.rfind('>');
    const size_t end = close == npos || close < start ? tagText.size() : close;
    std::string rest = trimQuoted(tagText.substr(start, end - start));

    AttributeTable table;
    nextAttributeToken(rest);  // the tag name
    // Any empty token ends the table, even one that trims to nothing. emplace leaves a name
    // already present untouched, so its first value wins.
    for (std::string token; !(token = nextAttributeToken(rest)).empty();) {
        const size_t equals = token.find('=');
        const std::string name = trimQuoted(equals == npos ? token : token.substr(0, equals));
        const std::string value = equals == npos ? std::string() : trimQuoted(token.substr(equals + 1));
        table.emplace(name, value);
    }
    return table;
}
