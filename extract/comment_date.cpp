/*
 * Splits a comment's date text at its separators and reads the pieces with the date_numbers
 * readers, either as a PostDate or as how the year and time are spelled.
 */
#include "extract/comment_date.h"

#include "extract/date_numbers.h"

namespace {

// The five pieces of a comment's date, "10/07/2008 08:00"; false when a
// separator is missing.
bool commentDatePieces(std::string_view text, std::string_view (&pieces)[5]) {
    // Each separator is searched for after the one before, in the order '/', '/', ' ', ':'. In
    // "10/07/2008 08:00" they stand at 2, 5, 10 and 13, giving "10", "07", "2008", "08", "00".
    const size_t npos = std::string_view::npos;
    size_t slash1 = text.find('/');
    size_t slash2 = slash1 == npos ? npos : text.find('/', slash1 + 1);
    size_t space = slash2 == npos ? npos : text.find(' ', slash2 + 1);
    size_t colon = space == npos ? npos : text.find(':', space + 1);
    if (colon == npos) return false;
    pieces[0] = text.substr(0, slash1);
    pieces[1] = text.substr(slash1 + 1, slash2 - slash1 - 1);
    pieces[2] = text.substr(slash2 + 1, space - slash2 - 1);
    pieces[3] = text.substr(space + 1, colon - space - 1);
    // The minute piece runs to the end of the text, so a trailing " PM" stays in it.
    pieces[4] = text.substr(colon + 1);
    return true;
}

}  // namespace

PostDate parseCommentDate(std::string_view text, bool& readWhole) {
    PostDate date;
    readWhole = false;
    std::string_view pieces[5];
    if (!commentDatePieces(text, pieces)) return date;
    date.day = readNumber(pieces[0]);
    date.month = readNumber(pieces[1]);
    date.year = readNumber(pieces[2]);
    date.hour = readNumber(pieces[3]);
    date.minute = readNumber(pieces[4]);
    readWhole = true;
    for (std::string_view piece : pieces) readWhole = readWhole && readsDigits(piece);
    return date;
}

DateSpelling commentDateSpelling(std::string_view text) {
    DateSpelling spelling;
    std::string_view pieces[5];
    if (!commentDatePieces(text, pieces)) return spelling;
    spelling.yearDigits = static_cast<int>(digitCount(pieces[2]));
    // The meridiem is looked for just past the minute's digits: "00 PM" leaves " PM", which gives
    // 'P'.
    spelling.meridiem = meridiemAt(pieces[4].substr(digitsStart(pieces[4]) + digitCount(pieces[4])));
    return spelling;
}
