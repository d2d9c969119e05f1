#include "export/upload_references.h"

#include "chars/ascii.h"
#include "chars/windows1252.h"
#include "export/upload_links.h"
#include "extract/extract_layout.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// White space as browsers read it in a tag: space, tab, LF, FF, CR.
bool isTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The Latin-1 names, U+00A0 to U+00FF in order.
constexpr std::string_view latin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
static_assert(sizeof latin1Names / sizeof latin1Names[0] == 0x100 - 0xA0);

// The code point a named reference's name stands for, or 0.
char32_t namedCharacter(std::string_view name) {
    static const std::pair<std::string_view, char32_t> markup[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [known, character] : markup) {
        if (name == known) return character;
    }
    for (size_t i = 0; i < sizeof latin1Names / sizeof latin1Names[0]; ++i) {
        if (name == latin1Names[i]) return static_cast<char32_t>(0xA0 + i);
    }
    return 0;
}

// The Windows-1252 byte of a code point, false when it has none. A browser
// reads &#128; to &#159; as Windows-1252 bytes too.
bool windows1252Byte(char32_t character, char& byte) {
    if (character == 0) return false;
    unsigned char b = static_cast<unsigned char>(character);
    const bool readAsByte = character >= 0x80 && character < 0xA0;
    if (!readAsByte && !unicodeToWindows1252(character, b)) return false;
    byte = static_cast<char>(b);
    return true;
}

// The reference at value[at] == '&': its byte and length, or false.
bool readReference(std::string_view value, size_t at, char& byte, size_t& length) {
    size_t end = at + 1;
    char32_t character = 0;
    if (end < value.size() && value[end] == '#') {
        const bool hex = end + 1 < value.size() && (value[end + 1] | 0x20) == 'x';
        end += hex ? 2 : 1;
        const size_t digits = end;
        // Past six digits the number is no character: read no further.
        for (; end < value.size() && (hex ? hexDigitValue(value[end]) >= 0 : isAsciiDigit(value[end])); ++end) {
            if (end - digits < 7) {
                character = character * (hex ? 16 : 10) + static_cast<char32_t>(hexDigitValue(value[end]));
            }
        }
        if (end == digits || end - digits > 7) return false;
        if (end < value.size() && value[end] == ';') ++end;
    } else {
        while (end < value.size() && isAsciiAlnum(value[end]) && end - at < 8) ++end;
        if (end >= value.size() || value[end] != ';') return false;
        character = namedCharacter(value.substr(at + 1, end - at - 1));
        ++end;
    }
    if (!windows1252Byte(character, byte)) return false;
    length = end - at;
    return true;
}

// Whether an address (decoded) is relative and goes into upload/.
bool goesIntoUpload(std::string_view address) {
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) address.remove_prefix(1);
    if (address.empty() || address[0] == '/' || address[0] == '\\') return false;
    const size_t colon = address.find(':');
    if (colon != npos && address.find_first_of("/\\?#") > colon) return false;  // a scheme
    size_t at = 0;
    for (;;) {
        const size_t end = address.find_first_of("/\\", at);
        if (end == npos) return false;
        const std::string_view name = address.substr(at, end - at);
        if (name != "." && name != "..") return equalsIgnoringAsciiCase(name, uploadFolder);
        at = end + 1;
    }
}

// The addresses a CSS value names with url(...), in order.
void cssAddresses(std::string_view css, std::vector<std::string_view>& out) {
    for (size_t at = 0; at + 4 <= css.size(); ++at) {
        if (css[at] != '(' || at < 3 || !equalsIgnoringAsciiCase(css.substr(at - 3, 3), "url")) continue;
        size_t start = at + 1;
        while (start < css.size() && isTagSpace(css[start])) ++start;
        size_t end;
        if (start < css.size() && (css[start] == '"' || css[start] == '\'')) {
            end = css.find(css[start], start + 1);
            ++start;
        } else {
            end = css.find(')', start);
        }
        if (end == npos) end = css.size();
        std::string_view address = css.substr(start, end - start);
        while (!address.empty() && isTagSpace(address.back())) address.remove_suffix(1);
        out.push_back(address);
        at = end;
    }
}

// The addresses of a srcset: the first word of each comma-separated
// candidate.
void srcsetAddresses(std::string_view srcset, std::vector<std::string_view>& out) {
    size_t at = 0;
    while (at < srcset.size()) {
        while (at < srcset.size() && (isTagSpace(srcset[at]) || srcset[at] == ',')) ++at;
        const size_t start = at;
        while (at < srcset.size() && !isTagSpace(srcset[at])) ++at;
        std::string_view address = srcset.substr(start, at - start);
        // "a.jpg," with no descriptor: the comma ends the candidate.
        while (!address.empty() && address.back() == ',') address.remove_suffix(1);
        if (!address.empty()) out.push_back(address);
        while (at < srcset.size() && srcset[at] != ',') ++at;
    }
}

// How an attribute's value names files.
enum class Kind { address, srcset, style, none };

// The attributes read, each the first of its name: its slot among them.
constexpr std::string_view readAttributes[] = {"src",    "href",   "data",   "poster", "background",
                                               "lowsrc", "dynsrc", "srcset", "style",  "value"};
constexpr size_t readCount = sizeof readAttributes / sizeof readAttributes[0];

Kind kindOf(std::string_view tag, std::string_view name, size_t& slot) {
    for (slot = 0; slot < readCount; ++slot) {
        if (equalsIgnoringAsciiCase(name, readAttributes[slot])) break;
    }
    if (slot == readCount) return Kind::none;
    const std::string_view known = readAttributes[slot];
    if (known == "srcset") return Kind::srcset;
    if (known == "style") return Kind::style;
    // A value names a file on param alone (<param name="movie" value="...">).
    if (known == "value" && !equalsIgnoringAsciiCase(tag, "param")) return Kind::none;
    return Kind::address;
}

// Calls `take(name, value)` for each attribute of a start tag's text, read
// as a browser reads them; the value views the text.
template <typename Take>
void forEachAttribute(std::string_view text, Take take) {
    size_t at = text.empty() || text[0] != '<' ? 0 : 1;
    while (at < text.size() && !isTagSpace(text[at]) && text[at] != '/' && text[at] != '>') ++at;
    while (at < text.size()) {
        while (at < text.size() && (isTagSpace(text[at]) || text[at] == '/')) ++at;
        if (at == text.size() || text[at] == '>') return;
        const size_t nameStart = at++;  // a first "=" belongs to the name
        while (at < text.size() && !isTagSpace(text[at]) && text[at] != '/' && text[at] != '>' && text[at] != '=') {
            ++at;
        }
        const std::string_view name = text.substr(nameStart, at - nameStart);
        size_t afterName = at;
        while (afterName < text.size() && isTagSpace(text[afterName])) ++afterName;
        if (afterName == text.size() || text[afterName] != '=') {
            take(name, std::string_view());
            continue;
        }
        at = afterName + 1;
        while (at < text.size() && isTagSpace(text[at])) ++at;
        std::string_view value;
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            const size_t close = text.find(text[at], at + 1);
            const size_t end = close == npos ? text.size() : close;
            value = text.substr(at + 1, end - at - 1);
            at = close == npos ? text.size() : close + 1;
        } else {
            const size_t start = at;
            while (at < text.size() && !isTagSpace(text[at]) && text[at] != '>') ++at;
            value = text.substr(start, at - start);
        }
        take(name, value);
    }
}

// Whether a tag's text may name upload at all ("upload" in any case): most
// tags are passed over without reading their attributes.
bool mentionsUpload(std::string_view text) {
    for (size_t at = 0; at + uploadFolder.size() <= text.size(); ++at) {
        if ((text[at] | 0x20) == 'u' && equalsIgnoringAsciiCase(text.substr(at, uploadFolder.size()), uploadFolder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// The value decoded; with `origin`, where each decoded byte starts in the
// value, and the value's size after the last.
std::string decodedWithOrigins(std::string_view value, std::vector<size_t>* origin) {
    std::string out;
    out.reserve(value.size());
    for (size_t at = 0; at < value.size(); ++at) {
        if (origin) origin->push_back(at);
        char byte;
        size_t length;
        if (value[at] == '&' && readReference(value, at, byte, length)) {
            out += byte;
            at += length - 1;
        } else {
            out += value[at];
        }
    }
    if (origin) origin->push_back(value.size());
    return out;
}

}  // namespace

std::string decodedAttributeValue(std::string_view value) { return decodedWithOrigins(value, nullptr); }

std::string uploadNameAsRead(std::string_view repointed) {
    const std::string decoded = decodedAttributeValue(repointed.substr(0, repointed.find('"')));
    // A browser's address drops every tab and line end, and spaces and
    // control bytes at its end.
    std::string name;
    for (char c : decoded) {
        if (c != '\t' && c != '\n' && c != '\r') name += c;
    }
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= 0x20) name.pop_back();
    return name;
}

namespace {

// The style sheet a <style> element holds, its text as the rewrite keeps
// it: each url(...) into upload is left relative.
void styleSheetReferences(const ElementIterator& style, std::vector<UploadReference>& found) {
    const ParsedPage& page = *style.page;
    const NodeIndex sheet = style.index + 1;
    if (sheet >= page.node(style.index).subtreeEnd || page.node(sheet).kind != NodeKind::text) return;
    const std::string_view css = page.textOf(sheet);
    if (!mentionsUpload(css)) return;
    std::vector<std::string_view> addresses;
    cssAddresses(css, addresses);
    for (std::string_view address : addresses) {
        if (goesIntoUpload(address)) {
            found.push_back(
                {std::string_view(), address, std::string(address), UploadReferenceFate::leftRelative, 0, address.size()});
        }
    }
}

}  // namespace

void uploadReferencesOf(const ElementIterator& at, std::vector<UploadReference>& found) {
    if (!at.isTag()) return;
    if (equalsIgnoringAsciiCase(at.tagName(), "style")) styleSheetReferences(at, found);
    // "upload" may be spelt with character references, which a browser
    // reads before it follows the address.
    if (!mentionsUpload(at.text()) && at.text().find('&') == npos) return;
    const std::string_view text = at.text();
    const std::string_view tag = at.tagName();
    // What the rewrite keeps of an <img> or <a> it re-points.
    std::string_view rest;
    const bool image = equalsIgnoringAsciiCase(tag, "img");
    const bool link = equalsIgnoringAsciiCase(tag, "a");
    const bool repointed = (image || link) && repointingOf(at, rest) == Repointing::repointed;
    const char* repointedValue = nullptr;
    if (repointed) {
        repointedValue = image ? rest.data() - uploadLinkPrefix.size() : text.data() + repointedLinkPrefixAt(text);
    }
    bool seen[readCount] = {};
    std::vector<std::string_view> addresses;
    std::vector<size_t> origins;
    forEachAttribute(text, [&](std::string_view name, std::string_view value) {
        size_t slot;
        const Kind kind = kindOf(tag, name, slot);
        if (kind == Kind::none || seen[slot]) return;
        seen[slot] = true;
        origins.clear();
        const std::string decoded = decodedWithOrigins(value, &origins);
        addresses.clear();
        if (kind == Kind::srcset) {
            srcsetAddresses(decoded, addresses);
        } else if (kind == Kind::style) {
            cssAddresses(decoded, addresses);
        } else {
            addresses.push_back(decoded);
        }
        for (std::string_view address : addresses) {
            if (!goesIntoUpload(address)) continue;
            UploadReferenceFate fate = UploadReferenceFate::leftRelative;
            if (repointed && kind == Kind::address && value.data() == repointedValue) {
                fate = UploadReferenceFate::repointed;
            } else if (repointed && image) {
                fate = UploadReferenceFate::dropped;  // the rewritten image holds its src alone
            }
            const size_t start = static_cast<size_t>(address.data() - decoded.data());
            found.push_back({name, value, std::string(address), fate, origins[start], origins[start + address.size()]});
        }
    });
}

bool firstAttributeValue(std::string_view tagText, std::string_view name, std::string_view& value) {
    bool found = false, hasValue = false;
    forEachAttribute(tagText, [&](std::string_view attribute, std::string_view written) {
        if (found || !equalsIgnoringAsciiCase(attribute, name)) return;
        found = true;
        // An attribute with no "=" gives no view into the text.
        hasValue = written.data() != nullptr;
        value = written;
    });
    return hasValue;
}
