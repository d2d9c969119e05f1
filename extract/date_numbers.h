#ifndef ROZOVURAR_EXTRACT_DATE_NUMBERS_H
#define ROZOVURAR_EXTRACT_DATE_NUMBERS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// The numbers of a date as both date forms write them, the article's date
// line and a comment's date, and what their spelling adds to them.

// atoi-like: leading white space, an optional sign, then digits. Digits are
// accumulated in 32-bit unsigned arithmetic that wraps, so an overlong run
// gives the same value on every platform.
int32_t readNumber(std::string_view text);
// Whether readNumber finds at least one digit in `text`.
bool readsDigits(std::string_view text);
// Where readNumber's digits start: after white space and one sign.
size_t digitsStart(std::string_view text);
// How many digits readNumber reads in `text`.
size_t digitCount(std::string_view text);

// How a date's year and time are written, beyond the numbers read: what
// the readers pass over, for a report to judge.
struct DateSpelling {
    int yearDigits = 0;  // the digits of the year's number as written ("07": 2)
    char meridiem = 0;   // 'A' or 'P' when AM or PM (any case, "p.m.", "p. m.") follows the minutes
};
// 'A' or 'P' when `text`, past seconds and white space (a non-breaking
// space too, or its reference), starts with AM or PM as a word: "PM", "pm",
// "p.m.", "p. m.". 0 otherwise.
char meridiemAt(std::string_view text);

#endif
