#ifndef ROZOVURAR_CHECK_ITEM_CHECK_H
#define ROZOVURAR_CHECK_ITEM_CHECK_H

#include "check/check_state.h"

// The second pass: the export written to nowhere, item by item.
void checkItems(ExtractSeen& seen);

#endif
