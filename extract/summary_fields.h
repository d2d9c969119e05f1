#ifndef ROZOVURAR_EXTRACT_SUMMARY_FIELDS_H
#define ROZOVURAR_EXTRACT_SUMMARY_FIELDS_H

#include <cstdint>
#include <string>

#include "extract/article.h"
#include "parser/queries.h"

// Readers of one article block. Each works on its own copy of the block's
// position and never fails: a missing piece gives an empty string or, for
// the date, fields left as they were.
std::string readLink(ElementIterator block);
std::string readTitle(ElementIterator block);
std::string readTags(ElementIterator block);
bool readDate(PostDate& date, ElementIterator block);

// A comment's date as its page shows it, "10/07/2008 08:00", into its five
// numbers; all zero when a separator is missing.
PostDate parseCommentDate(std::string_view text);

// atoi-like: leading white space, an optional sign, then digits. Digits are
// accumulated in 32-bit unsigned arithmetic that wraps, so an overlong run
// gives the same value on every platform.
int32_t readNumber(std::string_view text);

#endif
