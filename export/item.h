#ifndef ROZOVURAR_EXPORT_ITEM_H
#define ROZOVURAR_EXPORT_ITEM_H

#include <string>
#include <vector>

#include "export/export_stream.h"
#include "export/nicenames.h"
#include "extract/article.h"

// The item head. An article listed in several categories is one item that
// names each of them (two category lines per name, in list order), with
// the nicename the category list gave it.
void writeItemHead(ExportStream& out, const std::string& title, const PostDate& date,
                   const std::vector<std::string>& categories, Nicenames& categoryNicenames);

// Two tag lines per piece between commas, in order; a piece made only of
// bytes 0x00-0x20 writes nothing. A tag seen for the first time gets its
// nicename here, so tags are served in the order the items name them.
void writeItemTags(ExportStream& out, const std::string& tags, Nicenames& tagNicenames);

void writePostFields(ExportStream& out, const std::string& title, const PostDate& date, int postNumber);

// "2008-07-05 09:07:00": the real date the numbers stand for (see
// toCalendarDate), zero-padded, because WordPress reads a post date by fixed
// character positions.
std::string formatPostDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute);
// The same, appended to `out`.
void appendPostDate(std::string& out, const PostDate& date);

// The item pubDate value, "Sat Jul 05 09:07:00 2008\n", normalised in the
// host's local zone; empty when the date cannot be converted or lies outside
// 1970-01-01 00:00:00 to 3001-01-01 07:59:59 UTC.
std::string formatPubDate(const PostDate& date);

#endif
