#ifndef ROZOVURAR_EXTRACT_COMMENT_DATE_H
#define ROZOVURAR_EXTRACT_COMMENT_DATE_H

#include <string_view>

#include "extract/article.h"
#include "extract/date_numbers.h"

// A comment's date as its page shows it, "10/07/2008 08:00", into its five
// numbers; all zero when a separator is missing. `readWhole` tells whether
// every separator was there and every number had digits.
PostDate parseCommentDate(std::string_view text, bool& readWhole);
// How that text writes the year and the time.
DateSpelling commentDateSpelling(std::string_view text);

#endif
