#ifndef ROZOVURAR_EXPORT_WXR_DOCUMENT_H
#define ROZOVURAR_EXPORT_WXR_DOCUMENT_H

#include <string>
#include <vector>

#include "export/export_writer.h"
#include "export/nicenames.h"
#include "extract/article.h"
#include "parser/queries.h"

// The export document, block by block, in the order the file holds them:
// header, category list, then per post its item (head, tags, body, post
// fields, comments, end), then the document's end.

// The fixed channel header: nothing from the extract goes into it. Its
// site is `siteAddress`, or an example site when that is empty.
void writeHeader(ExportWriter& out, const std::string& siteAddress);

// One category block per distinct category name, in unsigned byte order.
// The categories' nicenames are given out here, in that order, before any
// item names them.
void writeCategoryList(ExportWriter& out, const ArticleList& list, Nicenames& nicenames);

// The item head. An article listed in several categories is one item that
// names each of them (two category lines per name, in list order), with
// the nicename the category list gave it.
void writeItemHead(ExportWriter& out, const std::string& title, const PostDate& date,
                   const std::vector<std::string>& categories, Nicenames& categoryNicenames);

// The title writeItemHead writes for `title`, as an XML reader (and so
// the importer) reads it back.
std::string titleReadBack(const std::string& title);

// Two tag lines per tag, in order; a tag made only of bytes 0x00-0x20
// writes nothing. A tag seen for the first time gets its nicename here, so
// tags are served in the order the items name them.
void writeItemTags(ExportWriter& out, const std::vector<std::string>& tags, Nicenames& tagNicenames);

// The three body lines, from the first div "class=textoarticulo" of the
// article page whose top is `top`.
void writeArticleBody(ExportWriter& out, ElementIterator top);

// The post's name is `postName` when given, else the slug of its title.
void writePostFields(ExportWriter& out, const std::string& title, const PostDate& date, int postNumber,
                     const std::string* postName = nullptr);

// One comment block per reader comment of the article page whose top is
// `top` (see CommentReader), numbered 1, 2, 3 ... within the item.
void writeComments(ExportWriter& out, ElementIterator top);

void writeItemEnd(ExportWriter& out);
void writeDocumentEnd(ExportWriter& out);

#endif
