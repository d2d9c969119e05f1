#ifndef ROZOVURAR_PLATFORM_LOCAL_ZONE_H
#define ROZOVURAR_PLATFORM_LOCAL_ZONE_H

// Dates are converted in the host's local zone. While TZ is unset, glibc
// checks the zone file again on every mktime call (a stat per article);
// naming the default zone explicitly, once, lets it keep what it loaded.
// The zone used does not change.
void keepLocalZoneLoaded();

#endif
