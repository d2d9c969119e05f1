#ifndef ROZOVURAR_CHECK_CHECK_EXTRACT_H
#define ROZOVURAR_CHECK_CHECK_EXTRACT_H

#include <string>

#include "check/findings.h"

// Runs the conversion of the extract the command-line argument names
// (one trailing backslash dropped, as the converter drops it) without
// writing anything, past every point where the converter would stop, and
// reports what the export would hold and what WordPress would lose.
CheckReport checkExtract(const std::string& directoryArgument);

#endif
