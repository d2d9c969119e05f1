#ifndef ROZOVURAR_EXTRACT_SUMMARY_FIELDS_H
#define ROZOVURAR_EXTRACT_SUMMARY_FIELDS_H

#include <string>
#include <string_view>
#include <vector>

#include "extract/article.h"
#include "extract/date_numbers.h"
#include "parser/queries.h"

// Readers of one article block. Each works on its own copy of the block's
// position and never fails: a missing piece gives an empty string or, for
// the date, fields left as they were. The longer forms also say why a link
// or title came out empty, and where the tags and the date were found, for
// a report on the extract.

// Why a block's link is empty.
enum class LinkGap {
    none,
    noHeadingLink,  // no h2 child with an a child
    noHref,
    notRelative,  // the href does not start with "../"
    bareParent,   // the href is "../" and nothing more
};
std::string readLink(ElementIterator block, LinkGap& gap);

// Why a block's title is empty.
enum class TitleGap {
    none,
    noHeadingLink,
    noText,  // the link holds no text
};
// The title link's text nodes joined, its markup and comments left out and
// its references as written; a <br> between two of them is a space.
std::string readTitle(ElementIterator block);
std::string readTitle(ElementIterator block, TitleGap& gap);

// Where the tags came from: the search for the tags paragraph runs on past
// the block's end, into the blocks after it.
struct TagsLine {
    ElementIterator paragraph;  // the tags paragraph read, invalid when none
    bool fromLaterBlock = false;
};
// The text of each link directly in the tags paragraph, cut at its commas:
// "<a>Roma, París</a>" names two tags, "Roma" and " París". Pieces stay
// as written, empty and blank ones too; the writer passes over those.
std::vector<std::string> readTags(ElementIterator block, TagsLine& line);
// The tags one link's text names, onto `tags`: its pieces between commas,
// "" one empty piece, "a," two.
void appendTagsOfLinkText(std::string_view text, std::vector<std::string>& tags);

// The first piece of a date line that could not be read, in line order.
enum class DateGap {
    none,
    empty,         // the date block holds nothing: nothing is read
    notText,       // the date block's first child is not text: nothing is read
    noComma,       // nothing after the weekday: every field is 0
    dayDigits,     // this number has no digits: it is 0
    unknownMonth,  // none of the twelve names, in any case: the month is 0
    yearDigits,
    hourDigits,
    minuteDigits,
};

// What a date line gave, beyond its numbers.
struct DateLine {
    ElementIterator block;  // the date block found, invalid when none
    bool fromLaterBlock = false;  // like the tags, it may stand past the block's end
    DateGap gap = DateGap::none;
    std::string month;  // the month piece as written
    DateSpelling spelling;
};
// True when a date line was read (its block's first child is text).
bool readDate(PostDate& date, ElementIterator block, DateLine& line);

#endif
