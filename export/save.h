#ifndef ROZOVURAR_EXPORT_SAVE_H
#define ROZOVURAR_EXPORT_SAVE_H

#include <string>

#include "extract/article.h"

// Phase two: writes the export file `exportName` from the list, loading each
// article's page where its link names one inside the extract (see
// findArticlePage). `directory` has no trailing backslash.
void saveArticles(const ArticleList& list, const std::string& directory, const std::string& exportName);

#endif
