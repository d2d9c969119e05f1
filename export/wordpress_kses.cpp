// The HTML side of a term's name: the references and tags kses keeps,
// and what a browser shows of the stored name.
#include "export/wordpress_filters.h"

#include <cstdint>

#include "chars/ascii.h"
#include "chars/windows1252.h"

namespace wordpress {

namespace {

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

}  // namespace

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

}  // namespace wordpress
