#include "check/shown_text.h"

#include <cstdio>
#include <utility>

#include "chars/nfc.h"
#include "chars/utf16.h"
#include "chars/windows1252.h"

std::string pageTextInUtf8(std::string_view bytes) { return windows1252ToUtf8(bytes); }

std::string nameInUtf8(const std::string& bytes) {
    std::string name = utf8FromUtf16(utf16FromUtf8(bytes));
    std::string composed;
    if (composeUtf8(name, composed)) name = std::move(composed);
    return name;
}

std::string categoryNameInUtf8(const std::string& name) { return keptInUtf8(name) ? name : pageTextInUtf8(name); }

namespace {

constexpr size_t mostQuoted = 200;  // characters, as the text report shows them

// Shows the character at `i`, or the byte there when it starts none;
// returns its length in bytes and sets `width` to the characters the text
// report shows for it.
size_t appendCharacter(std::string& out, const std::string& text, size_t i, Escapes escapes, size_t& width) {
    const bool json = escapes == Escapes::json;
    char escaped[16];
    char32_t c = 0;
    const size_t length = decodeUtf8(text, i, c);
    if (length == 0) {
        // A byte that starts no character (never made by a check): shown by
        // its value, as text in both forms.
        std::snprintf(escaped, sizeof escaped, json ? "\\\\x%02X" : "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[i])));
        out += escaped;
        width = 4;
        return 1;
    }
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    // A lone surrogate is no character: JSON readers refuse its escape, so
    // both forms show it as text.
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (control) {
        std::snprintf(escaped, sizeof escaped, json ? "\\u%04X" : "\\x%02X", static_cast<unsigned>(c));
        out += escaped;
        width = 4;
    } else if (surrogate) {
        std::snprintf(escaped, sizeof escaped, json ? "\\\\u%04X" : "\\u%04X", static_cast<unsigned>(c));
        out += escaped;
        width = 6;
    } else {
        if (json && (c == '"' || c == '\\')) out += '\\';
        out.append(text, i, length);
        width = 1;
    }
    return length;
}

}  // namespace

void appendShown(std::string& out, std::string_view utf8, Escapes escapes) {
    const std::string text(utf8);
    size_t width = 0;
    for (size_t i = 0; i < text.size();) i += appendCharacter(out, text, i, escapes, width);
}

void appendShownCut(std::string& out, std::string_view utf8, Escapes escapes) {
    // A character is at most four bytes: what lies further is never shown.
    const std::string text(utf8.substr(0, 4 * (mostQuoted + 1)));
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t before = out.size();
        size_t width = 0;
        i += appendCharacter(out, text, i, escapes, width);
        shown += width;
        if (shown > mostQuoted) {
            out.resize(before);
            out += "…";
            return;
        }
    }
}

std::string quotedPageText(std::string_view bytes) {
    // Every page byte is a character shown as one at least.
    return pageTextInUtf8(bytes.substr(0, mostQuoted + 1));
}
