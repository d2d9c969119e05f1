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
// its form. Control characters (C0, DEL, C1): "\xNN" in the text report,
// "\uXXXX" in JSON. A lone surrogate or a byte that is no UTF-8 is shown
// as the text "\uXXXX" or "\xNN" in both. JSON also escapes " and \.
enum class Escapes { text, json };
void appendShown(std::string& out, std::string_view utf8, Escapes escapes);

#endif
