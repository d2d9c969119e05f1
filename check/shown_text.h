#ifndef ROZOVURAR_CHECK_SHOWN_TEXT_H
#define ROZOVURAR_CHECK_SHOWN_TEXT_H

#include <string>
#include <string_view>

// Page bytes (Windows-1252) in UTF-8, as the export writes them.
std::string pageTextInUtf8(std::string_view bytes);

// A file name as stored, in UTF-8: valid UTF-8 composed (NFC), as Windows
// and the browser page show it, any other byte read as Windows-1252.
std::string nameInUtf8(const std::string& bytes);

// A category's name (see keptInUtf8) in UTF-8.
std::string categoryNameInUtf8(const std::string& name);

// How a report shows characters that must not reach a terminal or break
// its form. Control characters (C0, DEL, C1): "\xNN" in the text report,
// "\uXXXX" in JSON. A lone surrogate or a byte that is no UTF-8 is shown
// as the text "\uXXXX" or "\xNN" in both. JSON also escapes " and \.
enum class Escapes { text, json };
void appendShown(std::string& out, std::string_view utf8, Escapes escapes);

// A title or detail as a report quotes it: shown as above, but past its
// first 200 characters as the text report shows them (an escape such as
// "\x1B" counts as its four) cut before the next and followed by "…".
// Both reports cut at the same character, and never inside a character or
// an escape. Text of 200 characters or fewer is shown whole.
void appendShownCut(std::string& out, std::string_view utf8, Escapes escapes);

// The start of a title in page bytes, in UTF-8: as much as appendShownCut
// can show of it, so that a long title is never converted whole.
std::string quotedPageText(std::string_view bytes);

#endif
