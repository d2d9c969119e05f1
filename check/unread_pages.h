#ifndef ROZOVURAR_CHECK_UNREAD_PAGES_H
#define ROZOVURAR_CHECK_UNREAD_PAGES_H

#include <vector>

#include "check/check_state.h"
#include "extract/linked_file.h"

// The pages of the extract that no reader opens though they hold what
// one would take: a file below temas that is not listed as a category
// page yet holds article blocks (each block is lost); an .htm or .html file
// anywhere else but upload that holds an article text and that no listing
// links to (`articlePages`, the pages the posts are read from), unless the
// converter stops before its first item. Each file is read at most once,
// and none of those already read.
void noteUnreadPages(ExtractSeen& seen, const std::vector<LinkedFile>& articlePages);

#endif
