#ifndef ROZOVURAR_EXPORT_COLLATION_WEIGHTS_H
#define ROZOVURAR_EXPORT_COLLATION_WEIGHTS_H

#include <cstddef>
#include <cstdint>

#include "export/title_collation_table.h"

// The primary weights of one code point in utf8mb4_unicode_520_ci, into
// `weights`; returns how many (0 for a character the collation ignores).
// A surrogate, which no UTF-8 text holds, has none and returns SIZE_MAX.
size_t collationWeights(char32_t codePoint, uint16_t (&weights)[mostCollationWeights]);

#endif
