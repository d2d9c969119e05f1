#ifndef ROZOVURAR_CHARS_WORK_COUNTERS_H
#define ROZOVURAR_CHARS_WORK_COUNTERS_H

#include <cstdint>

// Counts of the steps whose number decides how a run's time grows with its
// input, so that a test can bound that growth without timing anything.
// Used by tests.
struct WorkCounters {
    uint64_t nodesTested = 0;  // nodes a search tested against its tag and selector
    uint64_t nameProbes = 0;   // slots of the tag-name table looked at
    // What finding the files of an extract asked of the system (calls and
    // listing lookups), and the bytes of path those questions carried.
    uint64_t pathQuestions = 0;
    uint64_t pathBytesAsked = 0;
    uint64_t directoriesListed = 0;  // listings asked of the system
};
extern WorkCounters workCounters;

#endif
