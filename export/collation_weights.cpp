/*
 * Looks a code point up in the collation tables: first in the runs of listed weights, and failing
 * those, as an implicit pair of weights built from the code point's own value.
 */
#include "export/collation_weights.h"

#include <algorithm>

size_t collationWeights(char32_t codePoint, uint16_t (&weights)[mostCollationWeights]) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return SIZE_MAX;
    const CollationRun* end = collationRuns + collationRunCount;
    const CollationRun* run = std::upper_bound(collationRuns, end, codePoint,
                                               [](char32_t c, const CollationRun& r) { return c < r.first; });
    // The candidate is the last run starting at or before the code point, and it covers the point
    // only when the offset from its start is below its length.
    if (run != collationRuns && codePoint - (run - 1)->first < (run - 1)->length) {
        --run;
        const uint16_t* first = collationWeightPool + run->weights;
        std::copy(first, first + run->count, weights);
        if (run->step == 1) weights[run->count - 1] += static_cast<uint16_t>(codePoint - run->first);
        return run->count;
    }
    uint16_t base = defaultImplicitBase;
    const ImplicitBase* bases = implicitBases + implicitBaseCount;
    const ImplicitBase* range = std::upper_bound(implicitBases, bases, codePoint,
                                                 [](char32_t c, const ImplicitBase& r) { return c < r.first; });
    if (range != implicitBases && codePoint <= (range - 1)->last) base = (range - 1)->base;
    // The bits above the low 15 go into the first weight, over the range's base, and the low 15
    // bits go into the second with its top bit set: 0x10005 gives base + 2, then 0x8005.
    weights[0] = static_cast<uint16_t>(base + (codePoint >> 15));
    weights[1] = static_cast<uint16_t>((codePoint & 0x7FFF) | 0x8000);
    return 2;
}
