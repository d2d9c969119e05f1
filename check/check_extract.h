#ifndef ROZOVURAR_CHECK_CHECK_EXTRACT_H
#define ROZOVURAR_CHECK_CHECK_EXTRACT_H

#include <string>

#include "check/findings.h"
#include "platform/paths.h"

// Runs the conversion of the extract the command-line argument names
// (one trailing backslash dropped, as the converter drops it) without
// writing anything, past every point where the converter would stop, and
// reports what WordPress would lose. With `keepItems`, the report holds
// every item as the export would (CheckReport::items). Used by tests.
// `siteAddress`: the site the export is made for (see readSiteAddress),
// empty when none.
CheckReport checkExtract(const GivenPath& directory, bool keepItems = false, const std::string& siteAddress = "");

#endif
