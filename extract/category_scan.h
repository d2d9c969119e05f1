#ifndef ROZOVURAR_EXTRACT_CATEGORY_SCAN_H
#define ROZOVURAR_EXTRACT_CATEGORY_SCAN_H

#include <ostream>
#include <string>
#include <vector>

#include "extract/article.h"

// The category pages of an extract: <directory>\temas\*.php.htm, as
// Windows paths, in listing order. Empty when there is none.
std::vector<std::string> listCategoryPages(const std::string& directory);

// Phase one: appends one record per qualifying article block of every
// category page in <directory>\temas\, printing one "." to `progress` per
// page parsed. `directory` has no trailing backslash.
void categorizeArticles(ArticleList& list, const std::string& directory, std::ostream& progress);

#endif
