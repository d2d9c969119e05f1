#ifndef ROZOVURAR_CHARS_NFC_TABLES_H
#define ROZOVURAR_CHARS_NFC_TABLES_H

#include <cstddef>

// The Unicode data chars/nfc.cpp composes with, generated into
// nfc_tables.cpp by scripts/make-nfc-tables.py. Each table is sorted by its
// first field. Hangul syllables are left out: they are computed.

struct CombiningClass {
    char32_t codePoint;
    unsigned char combiningClass;  // never 0: a character not listed has class 0
};
// The full canonical decomposition of a character: `length` code points
// from decompositionPieces[offset].
struct Decomposition {
    char32_t codePoint;
    unsigned short offset;
    unsigned char length;
};
// A primary composite and the pair it composes from.
struct Composition {
    char32_t first;
    char32_t second;
    char32_t composite;
};

extern const char unicodeVersionOfNfcTables[];
extern const CombiningClass combiningClasses[];
extern const size_t combiningClassCount;
extern const Decomposition decompositions[];
extern const size_t decompositionCount;
extern const char32_t decompositionPieces[];
extern const Composition compositions[];
extern const size_t compositionCount;

#endif
