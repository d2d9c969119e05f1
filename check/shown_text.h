#ifndef ROZOVURAR_CHECK_SHOWN_TEXT_H
#define ROZOVURAR_CHECK_SHOWN_TEXT_H

#include <string>
#include <string_view>

// Page bytes (Windows-1252) in UTF-8, as the export writes them.
std::string pageTextInUtf8(std::string_view bytes);

// A file name as stored, in UTF-8: valid UTF-8 as it stands, any other
// byte read as Windows-1252.
std::string nameInUtf8(const std::string& bytes);

// How a report shows characters that must not reach a terminal or break
// its form: control characters (C0, DEL, C1) and lone surrogates.
enum class Escapes {
    text,  // \xNN for a byte-sized control, \uXXXX for a surrogate
    json,  // a JSON string's body: \uXXXX, and \" and \\ too
};
void appendShown(std::string& out, std::string_view utf8, Escapes escapes);

#endif
