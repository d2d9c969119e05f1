#ifndef ROZOVURAR_TEXT_SLUG_H
#define ROZOVURAR_TEXT_SLUG_H

#include <string>

// Same length as the name: ASCII letters in lower case, every other byte
// (space, digit, punctuation, any byte 0x80-0xFF) becomes "x". No locale.
std::string makeSlug(std::string name);

#endif
