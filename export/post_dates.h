#ifndef ROZOVURAR_EXPORT_POST_DATES_H
#define ROZOVURAR_EXPORT_POST_DATES_H

#include <cstdint>
#include <string>

#include "extract/article.h"

// What a date written in the post date's form holds.
enum class DateOutcome {
    asRead,   // the numbers as read: a real date
    carried,  // fields out of range carried into the next (see toCalendarDate)
    none,     // WordPress's "no date": the year came out of its range
};

// Appends "2008-07-05 09:07:00": the real date the numbers stand for (see
// toCalendarDate), zero-padded, because WordPress reads a post date by fixed
// character positions; and tells what it holds.
DateOutcome appendPostDate(std::string& out, const PostDate& date);

// The item pubDate value, "Sat Jul 05 09:07:00 2008\n", normalised in the
// host's local zone; empty when the date cannot be converted or lies outside
// 1970-01-01 00:00:00 to 3001-01-01 07:59:59 UTC. The line feed is part of
// the value, as in the C library's ctime text it follows.
std::string formatPubDate(const PostDate& date);

#endif
