#ifndef ROZOVURAR_CHECK_CATEGORY_CHECK_H
#define ROZOVURAR_CHECK_CATEGORY_CHECK_H

#include "check/check_state.h"

// The first pass: the category pages, their blocks and records.
void checkCategoryPages(ExtractSeen& seen);

#endif
