#ifndef ROZOVURAR_EXPORT_CATEGORY_LIST_H
#define ROZOVURAR_EXPORT_CATEGORY_LIST_H

#include "export/export_stream.h"
#include "extract/article.h"

// One category block per distinct category name, in unsigned byte order.
void writeCategoryList(ExportStream& out, const ArticleList& list);

#endif
