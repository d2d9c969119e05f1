#ifndef ROZOVURAR_EXPORT_POST_ITEMS_H
#define ROZOVURAR_EXPORT_POST_ITEMS_H

#include <string>
#include <vector>

#include "export/export_writer.h"
#include "extract/article.h"
#include "extract/article_page.h"

// One post: the first record of an article and the distinct categories of
// every record of it, in list order.
struct Post {
    const Article* article;
    std::vector<std::string> categories;
};

// What an export of a list will write, known before any file is created:
// its posts, in the order of their first records (records of one article,
// same link, title and date, make one post), and the page of each post's
// link (see findArticlePage).
struct ExportPlan {
    std::vector<Post> posts;
    std::vector<ArticlePage> pages;
};
ExportPlan planExport(const ArticleList& list, const std::string& directory);

// The whole export document: header, category list, one item per post
// (its body and comments read from its page), end. A post whose link names
// no page fails with "Fichero no encontrado" after its head and tags are
// written, as does a page that cannot be read.
void writeExport(ExportWriter& out, const ArticleList& list, const ExportPlan& plan, const std::string& directory);

#endif
