#ifndef ROZOVURAR_TEXT_ENTITIES_H
#define ROZOVURAR_TEXT_ENTITIES_H

#include <string>

// Replaces the nine small Latin-1 letters and signs of Spanish text (á é í ó
// ú ü ñ ç ¡) by their named references in one forward pass. Every other byte
// (capitals, ¿, ª, º, NUL, "&") is copied unchanged; nothing is decoded.
std::string encodeEntities(std::string text);

// The reference encodeEntities writes for a byte, or nullptr when it copies
// the byte unchanged.
const char* entityFor(unsigned char byte);

#endif
