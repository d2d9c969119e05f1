#ifndef ROZOVURAR_EXTRACT_ARTICLE_H
#define ROZOVURAR_EXTRACT_ARTICLE_H

#include <cstdint>
#include <string>
#include <vector>

// Numbers as written on the article's date line; nothing is range-checked.
// A date line that is missing or unreadable leaves the unread fields at zero.
struct PostDate {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t hour = 0;
    int32_t minute = 0;
};

bool operator==(const PostDate& a, const PostDate& b);

// One article as found in one article block of one category page. Strings
// hold the page's own Windows-1252 bytes, character references as written.
struct Article {
    std::string title;
    std::string link;      // page path relative to the extract directory
    std::string category;  // category page name less ".php.htm"
    std::vector<std::string> tags;  // as readTags gives them, in paragraph order
    PostDate date;
};

// Discovery order: category pages as listed, blocks in document order.
// Records are only appended.
using ArticleList = std::vector<Article>;

inline bool operator==(const PostDate& a, const PostDate& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year && a.hour == b.hour &&
           a.minute == b.minute;
}

#endif
