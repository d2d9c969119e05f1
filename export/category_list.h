#ifndef ROZOVURAR_EXPORT_CATEGORY_LIST_H
#define ROZOVURAR_EXPORT_CATEGORY_LIST_H

#include "export/export_stream.h"
#include "export/nicenames.h"
#include "extract/article.h"

// One category block per distinct category name, in unsigned byte order.
// The categories' nicenames are given out here, in that order, before any
// item names them.
void writeCategoryList(ExportStream& out, const ArticleList& list, Nicenames& nicenames);

#endif
