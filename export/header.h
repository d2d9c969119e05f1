#ifndef ROZOVURAR_EXPORT_HEADER_H
#define ROZOVURAR_EXPORT_HEADER_H

#include "export/export_stream.h"

// The fixed channel header: nothing from the extract goes into it.
void writeHeader(ExportStream& out);

#endif
