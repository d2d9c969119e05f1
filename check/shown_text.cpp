#include "check/shown_text.h"

#include <cstdio>

#include "chars/utf16.h"
#include "chars/windows1252.h"

std::string pageTextInUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string nameInUtf8(const std::string& bytes) { return utf8FromUtf16(utf16FromUtf8(bytes)); }

void appendShown(std::string& out, std::string_view utf8, Escapes escapes) {
    const std::string text(utf8);
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = decodeUtf8(text, i, c);
        if (length == 0) {
            // Not reached for the strings a check makes; shown as a byte.
            c = static_cast<unsigned char>(text[i]);
            length = 1;
        }
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        char escaped[16];
        if (escapes == Escapes::json && (control || surrogate)) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        } else if (escapes == Escapes::json && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (control) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        } else if (surrogate) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
}
