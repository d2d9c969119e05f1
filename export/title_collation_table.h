#ifndef ROZOVURAR_EXPORT_TITLE_COLLATION_TABLE_H
#define ROZOVURAR_EXPORT_TITLE_COLLATION_TABLE_H

#include <cstddef>
#include <cstdint>

// The primary weights MariaDB's utf8mb4_unicode_520_ci gives each code
// point, as tests/wordpress/collation_table.sh reads them off a server
// (see export/collation_weights.h for how they are looked up).

// A character has none (it is ignored) up to this many (it expands: … is
// three full stops).
constexpr size_t mostCollationWeights = 8;

// Consecutive code points that MariaDB's table lists, each with `count`
// weights: those of the first start at `weights` in collationWeightPool;
// with `step` 1, each later code point's last weight is one more than the
// one before's, with `step` 0 they are all the same. Sorted, apart.
struct CollationRun {
    char32_t first;
    uint16_t length;
    uint8_t count;
    uint8_t step;
    uint16_t weights;
};
extern const CollationRun collationRuns[];
extern const size_t collationRunCount;
extern const uint16_t collationWeightPool[];
extern const size_t collationWeightCount;  // in the pool

// A code point no run holds weighs what MariaDB computes for it: base +
// (code point >> 15), then (code point & 0x7FFF) | 0x8000. The base is
// that of the range holding it (CJK ideographs), else defaultImplicitBase.
struct ImplicitBase {
    char32_t first, last;
    uint16_t base;
};
extern const ImplicitBase implicitBases[];
extern const size_t implicitBaseCount;
constexpr uint16_t defaultImplicitBase = 0xFBC0;

// The weight of a space: PAD SPACE drops trailing characters that weigh it.
constexpr uint16_t spaceWeight = 0x020A;

#endif
