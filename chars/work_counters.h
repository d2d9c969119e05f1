#ifndef ROZOVURAR_CHARS_WORK_COUNTERS_H
#define ROZOVURAR_CHARS_WORK_COUNTERS_H

#include <cstdint>

// Counts of the steps whose number decides how a run's time grows with its
// input, so that a test can bound that growth without timing anything.
// Used by tests.
struct WorkCounters {
    uint64_t nodesTested = 0;  // nodes a search tested against its tag and selector
    uint64_t nameProbes = 0;   // slots of the tag-name table looked at
};
extern WorkCounters workCounters;

#endif
