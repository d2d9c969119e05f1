#ifndef ROZOVURAR_CHECK_LIBRARY_CHECK_H
#define ROZOVURAR_CHECK_LIBRARY_CHECK_H

#include "check/check_state.h"
#include "export/site_export.h"

// Per file an export made for a site points to, what does not enter the
// media library, or breaks on import: a missing file, one the library
// refuses or may refuse (a notice: the uploaded folder still serves it),
// one whose body address the importer's replacements break (a loss), and
// an attachment a comment names, which keeps its address there. Each is
// told under the first post that points to the file.
void noteSiteUploads(ReportBeingMade& made, const SiteExport& site);

#endif
