#ifndef ROZOVURAR_EXPORT_COMMENTS_H
#define ROZOVURAR_EXPORT_COMMENTS_H

#include <string_view>

#include "export/export_stream.h"
#include "extract/article.h"
#include "extract/queries.h"

// One comment block per reader comment of the article page whose top is
// `top`, in page order, numbered 1, 2, 3 ... within the item.
void writeComments(ExportStream& out, ElementIterator top);

// "10/07/2008 08:00" into its five numbers; all zero when a separator is
// missing.
PostDate parseCommentDate(std::string_view text);

#endif
