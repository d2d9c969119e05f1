#ifndef ROZOVURAR_EXPORT_COMMENTS_H
#define ROZOVURAR_EXPORT_COMMENTS_H

#include "export/export_stream.h"
#include "extract/article.h"
#include "parser/queries.h"

// One comment block per reader comment of the article page whose top is
// `top`, in page order, numbered 1, 2, 3 ... within the item.
void writeComments(ExportStream& out, ElementIterator top);

#endif
