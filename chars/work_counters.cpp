#include "chars/work_counters.h"

WorkCounters workCounters;
