// sanitize_text_field, the first of the filters a term's name goes through.
#include "export/wordpress_filters.h"

#include "chars/ascii.h"
#include "chars/windows1252.h"

namespace wordpress {

namespace {

// wp_check_invalid_utf8 (blog_charset UTF-8): a text that is not valid UTF-8
// becomes "" (surrogates are invalid to PHP's preg /u).
bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t length = decodeUtf8(text, i, c);
        if (length == 0 || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// wp_pre_kses_less_than: a "<" that no ">" closes before the next "<" or the
// end ($ also matches before a final LF) is escaped with esc_html, together
// with what follows it up to there.
std::string escapeUnclosedLessThan(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        size_t k = open + 1;
        for (;; ++k) {
            const bool atEnd = k == text.size() || (k + 1 == text.size() && text[k] == '\n');
            if ((k < text.size() && text[k] == '<') || atEnd) {
                out += specialChars(text.substr(open, k - open), true);
                break;
            }
            if (text[k] == '>') {
                out.append(text, open, k + 1 - open);
                ++k;
                break;
            }
        }
        i = k;
    }
    return out;
}

bool startsWithIgnoringCase(const std::string& text, size_t at, std::string_view word) {
    return text.size() - at >= word.size() &&
           equalsIgnoringAsciiCase(std::string_view(text).substr(at, word.size()), word);
}

// wp_strip_all_tags's first step: '@<(script|style)[^>]*?>.*?</\1>@si'.
std::string withoutScriptsAndStyles(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string::npos) break;
        const char* element = startsWithIgnoringCase(text, open + 1, "script")  ? "script"
                              : startsWithIgnoringCase(text, open + 1, "style") ? "style"
                                                                                : nullptr;
        const size_t tagEnd = element ? text.find('>', open) : std::string::npos;
        const std::string closing = element ? std::string("</") + element + ">" : "";
        size_t close = std::string::npos;
        for (size_t at = tagEnd; at != std::string::npos && close == std::string::npos; ++at) {
            at = text.find("</", at);
            if (at == std::string::npos) break;
            if (startsWithIgnoringCase(text, at, closing)) close = at;
        }
        if (close == std::string::npos) {
            out.append(text, i, open + 1 - i);
            i = open + 1;
            continue;
        }
        out.append(text, i, open - i);
        i = close + closing.size();
    }
    if (i < text.size()) out.append(text, i, std::string::npos);
    return out;
}

// preg_replace('/[\r\n\t ]+/', ' ', ...).
std::string collapsedWhiteSpace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (char c : text) {
        const bool white = c == '\r' || c == '\n' || c == '\t' || c == ' ';
        if (!white) out += c;
        else if (!inRun) out += ' ';
        inRun = white;
    }
    return out;
}

// The first "%" followed by two hexadecimal digits, or npos.
size_t firstOctet(const std::string& text) {
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        if (at + 2 < text.size() && hexDigitValue(text[at + 1]) >= 0 && hexDigitValue(text[at + 2]) >= 0) return at;
    }
    return std::string::npos;
}

// PHP's str_replace of one string.
std::string replacedAll(const std::string& text, const std::string& what, const std::string& with = "") {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out += with;
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

// PHP's strip_tags (php_strip_tags_ex, no allowed tags): a "<" followed by
// white space is text; otherwise it opens a tag that ends at the ">" that
// balances it, quotes inside the tag hiding ">" and "<"; "<!--" opens a
// comment that ends at "-->", "<?" a block that ends at "?>". A ">" outside
// any tag is text.
std::string strippedTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '<' || (i + 1 < text.size() && isCSpace(text[i + 1]))) {
            out += c;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            const size_t end = text.find("-->", i + 4);
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        if (text.compare(i, 2, "<?") == 0) {
            const size_t end = text.find("?>", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        int depth = 0;
        char quote = 0;
        size_t j = i + 1;
        for (; j < text.size(); ++j) {
            const char t = text[j];
            if (quote) {
                if (t == quote) quote = 0;
            } else if (t == '"' || t == '\'') {
                quote = t;
            } else if (t == '<') {
                ++depth;
            } else if (t == '>') {
                if (depth == 0) break;
                --depth;
            }
        }
        i = j;
    }
    return out;
}

// _sanitize_text_fields($str, false), the body of sanitize_text_field.
std::string sanitizedTextField(const std::string& value) {
    if (!validUtf8(value)) return "";
    std::string text = value;
    if (text.find('<') != std::string::npos) {
        text = std::string(phpTrim(strippedTags(withoutScriptsAndStyles(escapeUnclosedLessThan(text)))));
        // So that no later removal of line breaks can join "<" to a name.
        text = replacedAll(text, "<\n", "&lt;\n");
    }
    text = std::string(phpTrim(collapsedWhiteSpace(text)));
    // Each pass removes every copy of the first octet found, so "%%4141"
    // loses its inner "%41" and then the outer one.
    bool found = false;
    for (size_t at = firstOctet(text); at != std::string::npos; at = firstOctet(text)) {
        text = replacedAll(text, text.substr(at, 3));
        found = true;
    }
    if (found) {
        std::string single;
        for (char c : text) {
            if (c == ' ' && !single.empty() && single.back() == ' ') continue;
            single += c;
        }
        text = std::string(phpTrim(single));
    }
    return text;
}

}  // namespace wordpress
