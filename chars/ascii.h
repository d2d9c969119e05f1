#ifndef ROZOVURAR_CHARS_ASCII_H
#define ROZOVURAR_CHARS_ASCII_H

#include <string>
#include <string_view>

// Character classes of the C library in the "C" locale, which the program
// never changes: bytes 0x80 and above are never letters, digits or space.
// Case folding is ASCII only, as on the system the extracts were saved on.

inline bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isAsciiAlpha(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
inline bool isAsciiDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
inline bool isAsciiAlnum(char c) { return isAsciiAlpha(c) || isAsciiDigit(c); }
// isspace: blank, tab, LF, VT, FF, CR.
inline bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// The text with ASCII capitals in lower case.
inline std::string asciiLowered(std::string text) {
    for (char& c : text) c = asciiLower(c);
    return text;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// Whether a text holds only bytes 0x00-0x20 (space and control bytes), as
// an empty text does: WordPress keeps nothing of such a name.
inline bool onlyBlankBytes(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x20) return false;
    }
    return true;
}

// The value of a hexadecimal digit of either case, or -1.
inline int hexDigitValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

#endif
