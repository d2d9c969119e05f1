#ifndef ROZOVURAR_CHARS_WINDOWS1252_H
#define ROZOVURAR_CHARS_WINDOWS1252_H

#include <string>
#include <string_view>

// The pages are Windows-1252 (labelled ISO-8859-1, but they use the superset).
// The five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1
// control characters of the same number, so every byte has a code point.
char32_t windows1252ToUnicode(unsigned char byte);
// The byte that stands for a code point, false when Windows-1252 has none.
bool unicodeToWindows1252(char32_t codePoint, unsigned char& byte);

// Appends the UTF-8 form of a code point (a surrogate too, as three bytes).
void appendUtf8(std::string& out, char32_t codePoint);

// Windows-1252 bytes (page text, a name read as the pages are) in UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);

// The code point of the UTF-8 sequence at `pos` and its length in bytes; 0
// when no valid sequence starts there (cut, overlong, past U+10FFFF). A
// surrogate's three-byte form is decoded, for the callers to judge. Reads at
// most four bytes, so a text is decoded in linear time whatever it holds.
size_t decodeUtf8(const std::string& s, size_t pos, char32_t& codePoint);

// The Windows-1252 form of a UTF-8 text, when the text is valid UTF-8, holds
// at least one non-ASCII character, and every character exists in
// Windows-1252. Otherwise returns false and leaves `out` alone.
bool utf8ToWindows1252(const std::string& utf8, std::string& out);

// Whether a name the program sees (see platform/names.h) is kept in UTF-8:
// valid UTF-8 holding a character Windows-1252 lacks, and none that XML
// forbids (U+FFFE, U+FFFF). Every other name is Windows-1252 bytes.
bool keptInUtf8(const std::string& name);

#endif
