#ifndef ROZOVURAR_EXPORT_BODY_H
#define ROZOVURAR_EXPORT_BODY_H

#include "export/export_stream.h"
#include "parser/queries.h"

// The three body lines, from the first div "class=textoarticulo" of the
// article page whose top is `top`.
void writeArticleBody(ExportStream& out, ElementIterator top);

#endif
