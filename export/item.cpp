/*
 * Formats the per-post parts of an export item: the head with title, RSS date and category lines,
 * the tag lines cut from a comma list, and the post fields with number, fixed-width post date and
 * slug. Nicenames come from the caller's Nicenames, which these calls fill as they go, so the
 * order of calls decides which name gets the plain slug. The two dates are built apart:
 * formatPubDate through mktime in the host's local zone, appendPostDate digit by digit from
 * toCalendarDate.
 */
#include "export/item.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "export/calendar_date.h"
#include "text/entities.h"
#include "text/slug.h"

namespace {

// The last second the original's time conversion accepts.
constexpr long long latestPubDate = 32535244799LL;  // 3001-01-01 07:59:59 UTC

// Guards the casts into std::tm's int fields in formatPubDate.
bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

bool blankTag(const std::string& tag) {
    for (char c : tag) {
        // Space and every control byte count as blank, so " \t" is skipped while " a" is written
        // with its space.
        if (static_cast<unsigned char>(c) > 0x20) return false;
    }
    return true;
}

// printf's "%0*d" for a calendar field (never negative): at least `width`
// digits. Writes at `out` and returns the end.
char* writePadded(char* out, int32_t value, int width) {
    uint32_t magnitude = static_cast<uint32_t>(value);
    // Ten places hold any uint32_t, whose largest value has ten digits.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // Pads only up to width: 7 at width 2 gives "07", 12345 at width 4 gives all five digits.
    for (int pad = width - count; pad > 0; --pad) *out++ = '0';
    while (count) *out++ = digits[--count];
    return out;
}

}  // namespace

std::string formatPubDate(const PostDate& date) {
    // std::tm counts months from 0 and years from 1900; the subtraction runs in long long so an
    // extreme int32_t year cannot overflow before fitsInt checks it.
    long long month = static_cast<long long>(date.month) - 1;
    long long year = static_cast<long long>(date.year) - 1900;
    if (!fitsInt(month) || !fitsInt(year)) return std::string();

    std::tm calendar{};
    calendar.tm_sec = 0;
    calendar.tm_min = date.minute;
    calendar.tm_hour = date.hour;
    calendar.tm_mday = date.day;
    calendar.tm_mon = static_cast<int>(month);
    calendar.tm_year = static_cast<int>(year);
    calendar.tm_isdst = 0;
    // mktime normalises out-of-range fields and fills tm_wday, so the text below prints the
    // normalised date: day 32 of July becomes Aug 01.
    std::time_t seconds = std::mktime(&calendar);
    if (seconds == static_cast<std::time_t>(-1)) return std::string();
    if (static_cast<long long>(seconds) < 0 || static_cast<long long>(seconds) > latestPubDate) {
        return std::string();
    }

    static const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The format ends in a newline, as the pubDate value in the header comment shows.
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", weekdays[calendar.tm_wday],
                  months[calendar.tm_mon], calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
                  calendar.tm_sec, calendar.tm_year + 1900);
    return text;
}

std::string formatPostDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
    std::string text;
    // 19 is the length of "2008-07-05 09:07:00".
    text.reserve(19);
    appendPostDate(text, PostDate{day, month, year, hour, minute});
    return text;
}

void appendPostDate(std::string& out, const PostDate& read) {
    const PostDate date = toCalendarDate(read);
    char text[32];
    char* end = writePadded(text, date.year, 4);
    *end++ = '-';
    end = writePadded(end, date.month, 2);
    *end++ = '-';
    end = writePadded(end, date.day, 2);
    *end++ = ' ';
    end = writePadded(end, date.hour, 2);
    *end++ = ':';
    end = writePadded(end, date.minute, 2);
    out.append(text, static_cast<size_t>(end - text));
    // Seconds are always written as zero.
    out += ":00";
}

void writeItemHead(ExportStream& out, const std::string& title, const PostDate& date,
                   const std::vector<std::string>& categories, Nicenames& categoryNicenames) {
    // Only the title is entity-encoded; category names go into CDATA as they are.
    out.print("<item>\n"
              "\t<title>%s</title>\n"
              "\t<link></link>\n"
              "\t<pubDate>%s</pubDate>\n"
              "\t<dc:creator><![CDATA[admin]]></dc:creator>\n",
              encodeEntities(title), formatPubDate(date));
    for (const std::string& category : categories) {
        out.print("\t<category><![CDATA[%s]]></category>\n"
                  "\t<category domain=\"category\" nicename=\"%s\"><![CDATA[%s]]></category>\n",
                  category, nicenameOf(categoryNicenames, category), category);
    }
}

void writeItemTags(ExportStream& out, const std::string& tags, Nicenames& tagNicenames) {
    size_t start = 0;
    for (;;) {
        size_t comma = tags.find(',', start);
        // "a, b,,c" yields "a", " b", "" and "c"; the empty piece is skipped, and " b" keeps its
        // leading space.
        std::string tag = tags.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!blankTag(tag)) {
            out.print("\t<category domain=\"tag\"><![CDATA[%s]]></category>\n"
                      "\t<category domain=\"tag\" nicename=\"%s\"><![CDATA[%s]]></category>\n",
                      tag, nicenameOf(tagNicenames, tag), tag);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void writePostFields(ExportStream& out, const std::string& title, const PostDate& date, int postNumber) {
    // post_name is makeSlug of the title, and post_date is built from the same PostDate through
    // toCalendarDate.
    out.print("\t<wp:post_id>%d</wp:post_id>\n"
              "\t<wp:post_date>%s</wp:post_date>\n"
              "\t<wp:comment_status>open</wp:comment_status>\n"
              "\t<wp:ping_status>open</wp:ping_status>\n"
              "\t<wp:post_name>%s</wp:post_name>\n"
              "\t<wp:status>publish</wp:status>\n"
              "\t<wp:post_parent>0</wp:post_parent>\n"
              "\t<wp:menu_order>0</wp:menu_order>\n"
              "\t<wp:post_type>post</wp:post_type>\n"
              "\t<wp:post_password></wp:post_password>\n",
              postNumber, formatPostDate(date.day, date.month, date.year, date.hour, date.minute),
              makeSlug(title));
}
