#ifndef ROZOVURAR_CHECK_TITLE_COLLATION_TABLE_H
#define ROZOVURAR_CHECK_TITLE_COLLATION_TABLE_H

#include <cstdint>

// The primary weights MariaDB's utf8mb4_unicode_520_ci gives one character:
// none for a character it ignores, up to three for one it expands (… is
// three full stops).
struct CollationWeights {
    char32_t codePoint;
    uint8_t count;
    uint16_t weights[3];
};

// The 256 characters of Windows-1252 (the C1 controls of the five unassigned
// bytes included), sorted by code point; made by
// bench/wordpress/collation_table.sh.
extern const CollationWeights windows1252Weights[256];

// The weight of a space: PAD SPACE drops trailing characters that weigh it.
constexpr uint16_t spaceWeight = 0x020A;

#endif
