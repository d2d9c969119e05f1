#include "platform/local_zone.h"

#include <cstdlib>
#include <ctime>

void keepLocalZoneLoaded() {
    const char* zone = std::getenv("TZ");
    // The zone glibc falls back to when TZ is unset.
    if (!zone) setenv("TZ", ":/etc/localtime", 0);
    tzset();
}
