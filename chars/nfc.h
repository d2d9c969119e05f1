#ifndef ROZOVURAR_CHARS_NFC_H
#define ROZOVURAR_CHARS_NFC_H

#include <string>

// The composed form (Unicode's NFC) of a UTF-8 text: the form Windows and
// most Linux tools save names in, where macOS hands them over decomposed
// (NFD). False, with `out` left alone, when the text is not valid UTF-8 (a
// surrogate's three-byte form included). Time is linear in the text.
bool composeUtf8(const std::string& utf8, std::string& out);

// The Unicode version of the tables it composes by.
const char* nfcUnicodeVersion();

#endif
