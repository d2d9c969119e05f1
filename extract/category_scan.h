#ifndef ROZOVURAR_EXTRACT_CATEGORY_SCAN_H
#define ROZOVURAR_EXTRACT_CATEGORY_SCAN_H

#include <ostream>
#include <string>
#include <vector>

#include "extract/article.h"
#include "extract/summary_fields.h"
#include "parser/queries.h"

// The category pages of an extract: <directory>\temas\*.php.htm, as
// Windows paths, in listing order. Empty when there is none.
std::vector<std::string> listCategoryPages(const std::string& directory);

// The category a page of listCategoryPages(directory) stands for: its name
// less ".php.htm".
std::string categoryOfPage(const std::string& directory, const std::string& pagePath);

// Phase one: appends one record per qualifying article block of every
// category page in <directory>\temas\, printing one "." to `progress` per
// page parsed. `directory` has no trailing backslash.
void categorizeArticles(ArticleList& list, const std::string& directory, std::ostream& progress);

// One article block the scan visited, and what its readers found there.
struct BlockVisit {
    ElementIterator block;
    LinkGap linkGap = LinkGap::none;
    TitleGap titleGap = TitleGap::none;
    bool appended = false;  // it became the list's last record
    // Read only for an appended block:
    ElementIterator tagsParagraph;  // the one its tags came from, if any
    bool dated = false;             // a date line was read
    DateLine dateLine;
};

// The scan of one parsed category page: the first article block under
// `top`, then each following sibling that is one, each appended to `list`
// when its link and title are not empty. With `visits`, each block visited
// is told there, in order.
void scanArticleBlocks(ArticleList& list, ElementIterator top, const std::string& category,
                       std::vector<BlockVisit>* visits = nullptr);

#endif
