#ifndef ROZOVURAR_EXPORT_INNER_HTML_H
#define ROZOVURAR_EXPORT_INNER_HTML_H

#include "export/export_stream.h"
#include "export/output_step.h"
#include "parser/queries.h"

// Writes rebuildHtml(first), through encodeEntities when `withEntities`, as
// the value at the stream's place inside CDATA. The HTML goes into the
// export node by node: a long body is never copied whole.
void printInnerHtml(ExportStream& out, ElementIterator first, bool withEntities);

// Hands rebuildHtml(first) to `writer` node by node.
void writeInnerHtml(CdataValueWriter& writer, ElementIterator first);

#endif
