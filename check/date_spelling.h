#ifndef ROZOVURAR_CHECK_DATE_SPELLING_H
#define ROZOVURAR_CHECK_DATE_SPELLING_H

#include <string>
#include <vector>

#include "extract/article.h"
#include "extract/date_numbers.h"

// What a date read whole loses by the way it is written, as the details of
// date-lost findings: a twelve-hour time is read as a 24-hour one ("1:45
// PM" arrives as 01:45, "12:10 AM" as 12:10), a year of one or two digits
// as that year of the first century ("07" arrives as 0007). None when the
// date arrives as meant, or when it does not arrive at all (a year outside
// 1 to 9999, which WordPress's "no date" replaces).
std::vector<std::string> dateSpellingLosses(const PostDate& read, const DateSpelling& spelling);

#endif
