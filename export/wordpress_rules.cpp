#include "export/wordpress_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdint>

#include "chars/ascii.h"
#include "chars/windows1252.h"
#include "export/collation_weights.h"

namespace {

// PHP trim()'s default set.
bool phpTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0' || c == '\x0B'; }

std::string_view phpTrim(std::string_view value) {
    while (!value.empty() && phpTrimmed(value.front())) value.remove_prefix(1);
    while (!value.empty() && phpTrimmed(value.back())) value.remove_suffix(1);
    return value;
}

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

// --- Entities: wp_kses_normalize_entities and the display of what it keeps.

// $allowedentitynames of kses.php: the named references kses keeps.
const char* const allowedEntityNames[] = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not", "shy",
    "reg", "macr", "deg", "plusmn", "acute", "micro", "para", "middot", "cedil", "ordm", "raquo", "iquest", "Agrave",
    "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave",
    "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
    "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml",
    "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth",
    "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml",
    "yacute", "thorn", "yuml", "quot", "amp", "lt", "gt", "apos", "OElig", "oelig", "Scaron", "scaron", "Yuml", "circ",
    "tilde", "ensp", "emsp", "thinsp", "zwnj", "zwj", "lrm", "rlm", "ndash", "mdash", "lsquo", "rsquo", "sbquo",
    "ldquo", "rdquo", "bdquo", "dagger", "Dagger", "permil", "lsaquo", "rsaquo", "euro", "fnof", "Alpha", "Beta",
    "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi",
    "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega", "alpha", "beta", "gamma", "delta", "epsilon",
    "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigmaf", "sigma",
    "tau", "upsilon", "phi", "chi", "psi", "omega", "thetasym", "upsih", "piv", "bull", "hellip", "prime", "Prime",
    "oline", "frasl", "weierp", "image", "real", "trade", "alefsym", "larr", "uarr", "rarr", "darr", "harr", "crarr",
    "lArr", "uArr", "rArr", "dArr", "hArr", "forall", "part", "exist", "empty", "nabla", "isin", "notin", "ni", "prod",
    "sum", "minus", "lowast", "radic", "prop", "infin", "ang", "and", "or", "cap", "cup", "int", "sim", "cong", "asymp",
    "ne", "equiv", "le", "ge", "sub", "sup", "nsub", "sube", "supe", "oplus", "otimes", "perp", "sdot", "lceil",
    "rceil", "lfloor", "rfloor", "lang", "rang", "loz", "spades", "clubs", "hearts", "diams", "sup1", "sup2", "sup3",
    "frac14", "frac12", "frac34", "there4",
};

bool allowedEntityName(std::string_view name) {
    for (const char* allowed : allowedEntityNames) {
        if (name == allowed) return true;
    }
    return false;
}

// valid_unicode of kses.php.
bool validUnicode(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference that starts at `text[at]` == '&' as wp_kses_normalize_entities
// leaves it, and its length in `length`; "" when the "&" is disarmed to
// "&amp;", "&" when the reference is removed: "&#0;" and "&#x0;", whose
// number PHP's empty() reads as false. Decimal: "&#" + 1 to 7 digits + ";"; hexadecimal: "&#x" + 1 to 6
// digits + ";"; named: 2 to 8 letters and 0 to 2 digits, from the list.
std::string keptReference(const std::string& text, size_t at, size_t& length) {
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const size_t digitsStart = i;
        while (i < text.size() && (hex ? hexDigitValue(text[i]) >= 0 : isAsciiDigit(text[i]))) ++i;
        const size_t digits = i - digitsStart;
        if (digits == 0 || digits > (hex ? 6u : 7u) || i >= text.size() || text[i] != ';') return "";
        uint32_t value = 0;
        for (size_t d = digitsStart; d < i; ++d) value = value * (hex ? 16 : 10) + hexDigitValue(text[d]);
        length = i + 1 - at;
        if (digits == 1 && text[digitsStart] == '0') return "&";
        if (!validUnicode(value)) return "";
        // Leading zeros go: decimal padded to three digits, hexadecimal bare.
        std::string number = text.substr(digitsStart, i - digitsStart);
        number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
        if (hex) return "&#x" + number + ";";
        while (number.size() < 3) number.insert(0, "0");
        return "&#" + number + ";";
    }
    const size_t nameStart = i;
    while (i < text.size() && isAsciiAlpha(text[i])) ++i;
    const size_t letters = i - nameStart;
    size_t digits = 0;
    while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
    if (letters < 2 || letters > 8 || digits > 2 || i >= text.size() || text[i] != ';') return "";
    const std::string name = text.substr(nameStart, i - nameStart);
    if (!allowedEntityName(name)) return "";
    length = i + 1 - at;
    return "&" + name + ";";
}

// _wp_specialchars($text, $quotes, false, false): wp_kses_normalize_entities,
// then htmlspecialchars without double encoding, so a kept reference stays
// and every other "&" becomes "&amp;". esc_html passes quotes too.
std::string specialChars(const std::string& text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            size_t length = 0;
            const std::string kept = keptReference(text, i, length);
            if (kept.empty()) {
                out += "&amp;";
            } else if (kept == "&") {
                i += length - 1;
            } else {
                out += kept;
                i += length - 1;
            }
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (quotes && c == '"') {
            out += "&quot;";
        } else if (quotes && c == '\'') {
            out += "&#039;";
        } else {
            out += c;
        }
    }
    return out;
}

// --- sanitize_text_field.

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

// --- wp_filter_kses with the pre_term_name context ($allowedtags).

const char* const allowedTags[] = {"a",    "abbr", "acronym", "b",      "blockquote", "cite",  "code",
                                   "del",  "em",   "i",       "q",      "s",          "strike", "strong"};

// wp_kses_split2 on one "<...>": kept as "<name>" or "</name>" when the
// element is allowed, else removed. Attributes are dropped (only a, abbr,
// acronym, blockquote, del and q may keep some: title, href, cite,
// datetime, lang, xml:lang), since a name never holds any after
// sanitize_text_field, which leaves a tag only when "<" is followed by
// white space.
std::string keptTag(std::string_view tag) {
    size_t i = 1;
    while (i < tag.size() && isCSpace(tag[i])) ++i;
    const bool closing = i < tag.size() && tag[i] == '/';
    if (closing) {
        ++i;
        while (i < tag.size() && isCSpace(tag[i])) ++i;
    }
    const size_t nameStart = i;
    while (i < tag.size() && (isAsciiAlnum(tag[i]) || tag[i] == '-')) ++i;
    const std::string name(tag.substr(nameStart, i - nameStart));
    if (name.empty()) return "";
    const std::string lower = asciiLowered(name);
    for (const char* allowed : allowedTags) {
        if (lower == allowed) return (closing ? "</" : "<") + name + ">";
    }
    return "";
}

std::string filteredKses(const std::string& text) {
    // wp_kses_no_null: control characters but tab, LF and CR go.
    std::string clean;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        clean += c;
    }
    // wp_kses_split: "<!--...-->" (comments go: no allowed element), "<...>"
    // up to its ">" or the end, and a lone ">" (written "&gt;").
    std::string out;
    for (size_t i = 0; i < clean.size(); ++i) {
        if (clean.compare(i, 4, "<!--") == 0) {
            const size_t end = clean.find("-->", i + 4);
            i = end == std::string::npos ? clean.size() : end + 2;
        } else if (clean[i] == '<') {
            const size_t end = clean.find('>', i);
            const size_t last = end == std::string::npos ? clean.size() : end + 1;
            out += keptTag(std::string_view(clean).substr(i, last - i));
            i = last - 1;
        } else if (clean[i] == '>') {
            out += "&gt;";
        } else {
            out += clean[i];
        }
    }
    return out;
}

// --- Display: the stored HTML as a browser reads it.

std::string shownHtml(const std::string& stored, bool& unknownReference) {
    static const struct {
        const char* reference;
        const char* text;
    } common[] = {{"&amp;", "&"},   {"&lt;", "<"},   {"&gt;", ">"},
                  {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xc2\xa0"}};
    std::string out;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '&') {
            out += stored[i];
            continue;
        }
        // A reference is a name of letters, digits or "#" closed by ";";
        // any other "&" shows as itself.
        size_t end = i + 1;
        while (end < stored.size() && (isAsciiAlnum(stored[end]) || stored[end] == '#')) ++end;
        if (end == i + 1 || end == stored.size() || stored[end] != ';') {
            out += '&';
            continue;
        }
        const std::string reference = stored.substr(i, end + 1 - i);
        bool done = false;
        for (const auto& known : common) {
            if (reference == known.reference) {
                out += known.text;
                done = true;
            }
        }
        if (!done && reference.size() > 3 && reference[1] == '#') {
            const bool hex = reference[2] == 'x' || reference[2] == 'X';
            uint32_t value = 0;
            for (size_t d = hex ? 3 : 2; d + 1 < reference.size(); ++d) {
                value = value * (hex ? 16 : 10) + hexDigitValue(reference[d]);
            }
            appendUtf8(out, value);
            done = true;
        }
        if (!done) {
            out += reference;
            unknownReference = true;
        }
        i += reference.size() - 1;
    }
    return out;
}

// What HTML display hides: runs of white space, and white space at the ends.
std::string displayed(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (isCSpace(c)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string trimmedAsWordPress(std::string_view value) { return std::string(phpTrim(value)); }

bool emptyToPhp(std::string_view value) { return value.empty() || value == "0"; }

bool titleEmptyToWordPress(std::string_view title) { return emptyToPhp(phpTrim(title)); }

bool contentEmptyToWordPress(std::string_view contentOrExcerpt) { return emptyToPhp(contentOrExcerpt); }

std::string titleCollationKey(std::string_view utf8title) {
    // Units are told apart by their first byte, so a weight never equals a
    // character copied as it stands: 0x01 + a weight's two bytes, 0x02 + a
    // surrogate's UTF-8 bytes (three), 0x03 + a byte that starts no
    // character.
    const std::string title(utf8title);
    std::string key;
    size_t meaningful = 0;  // the key's length without its trailing space weights
    for (size_t i = 0; i < title.size();) {
        char32_t c = 0;
        const size_t length = decodeUtf8(title, i, c);
        if (length == 0) {
            key += '\x03';
            key += title[i++];
            meaningful = key.size();
            continue;
        }
        uint16_t weights[mostCollationWeights];
        const size_t count = collationWeights(c, weights);
        if (count != SIZE_MAX) {
            for (size_t w = 0; w < count; ++w) {
                key += '\x01';
                key += static_cast<char>(weights[w] >> 8);
                key += static_cast<char>(weights[w] & 0xFF);
                if (weights[w] != spaceWeight) meaningful = key.size();
            }
        } else {
            key += '\x02';
            key.append(title, i, length);
            meaningful = key.size();
        }
        i += length;
    }
    key.resize(meaningful);
    return key;
}

std::string termNameAsStored(std::string_view name) {
    return specialChars(filteredKses(sanitizedTextField(std::string(name))), false);
}

bool termNameArrivesAsWritten(std::string_view name, bool html, std::string& arrives) {
    bool unknownReference = false;
    arrives = shownHtml(termNameAsStored(name), unknownReference);
    if (html) {
        // Both sides shown alike: markup as nothing, a reference neither
        // knows as its text.
        bool unknownWritten = false;
        return displayed(arrives) == displayed(shownHtml(strippedTags(std::string(name)), unknownWritten));
    }
    return !unknownReference && displayed(arrives) == displayed(name);
}

size_t utf8Characters(std::string_view utf8) {
    // Most values are ASCII: a character a byte.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return utf8.size();
    }
    const std::string text(utf8);
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        char32_t c = 0;
        const size_t length = decodeUtf8(text, i, c);
        i += length == 0 ? 1 : length;
    }
    return characters;
}

size_t escapedSqlBytes(std::string_view value) {
    size_t bytes = value.size();
    for (char c : value) {
        if (c == '\0' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '\\' || c == '\x1A') ++bytes;
    }
    return bytes;
}

uint64_t sqlEscapesInWritten(std::string_view written) {
    // Compares the compiler runs many bytes at a time: a body may be long.
    uint64_t escapes = 0;
    for (char c : written) escapes += c == '\n' || c == '"' || c == '\'' || c == '\\';
    return escapes;
}

bool postFitsInPacket(uint64_t contentBytes, uint64_t contentEscapes, std::string_view title) {
    // The statement's other columns (dates, names, status…): well under
    // 1 KiB for the posts the export writes.
    constexpr uint64_t otherColumns = 1024;
    return contentBytes + contentEscapes + escapedSqlBytes(title) + otherColumns <= wordpress::mariaDbMaxAllowedPacket;
}

std::string unslashed(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
        } else if (i + 1 < value.size()) {
            ++i;
            out += value[i] == '0' ? '\0' : value[i];
        }
    }
    return out;
}

bool holdsMarkup(std::string_view title) {
    for (size_t at = title.find('<'); at != std::string_view::npos; at = title.find('<', at + 1)) {
        if (at + 1 < title.size() && (isAsciiAlpha(title[at + 1]) || title[at + 1] == '/' || title[at + 1] == '!' ||
                                      title[at + 1] == '?')) {
            return true;
        }
    }
    return false;
}

size_t storedAuthorUrlLength(std::string_view url) {
    const std::string_view kept = phpTrim(url);
    if (kept.empty()) return 0;
    size_t length = utf8Characters(kept);
    const size_t colon = kept.find(':');
    const bool scheme = colon != std::string_view::npos && kept.substr(0, colon).find('/') == std::string_view::npos;
    if (!scheme && kept[0] != '/' && kept[0] != '#' && kept[0] != '?') length += 7;  // "http://"
    for (char c : kept) length += c == '&' ? 4 : 0;                                   // "&amp;"
    return length;
}

void LinkTagCounter::add(std::string_view piece) {
    // A tag split between pieces, from the two bytes the last one ended with.
    for (size_t i = 0; i < piece.size() && i < 2; ++i) {
        const char before = i == 0 ? last[0] : last[1];
        const char a = i == 0 ? last[1] : piece[0];
        if (before == '<' && (a == 'a' || a == 'A') && isCSpace(piece[i])) ++links;
    }
    for (size_t at = piece.find('<'); at != std::string_view::npos; at = piece.find('<', at + 1)) {
        if (at + 2 < piece.size() && (piece[at + 1] == 'a' || piece[at + 1] == 'A') && isCSpace(piece[at + 2])) ++links;
    }
    if (piece.size() >= 2) {
        last[0] = piece[piece.size() - 2];
        last[1] = piece.back();
    } else if (piece.size() == 1) {
        last[0] = last[1];
        last[1] = piece[0];
    }
}

std::string wordpress::slugAsCut(const std::string& nicename) {
    std::string slug = nicename.substr(0, mostTermNameCharacters);
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}
