#ifndef ROZOVURAR_TEXT_SLUG_H
#define ROZOVURAR_TEXT_SLUG_H

#include <string>

// Same length as the name: ASCII letters in lower case, every other byte
// (space, digit, punctuation, any byte 0x80-0xFF) becomes "x". No locale.
std::string makeSlug(std::string name);

// The same for a name that may be kept in UTF-8 (a category's, see
// keptInUtf8): there, one "x" a character that is no ASCII letter, as an
// accented letter in Windows-1252 is.
std::string makeNameSlug(const std::string& name);

#endif
