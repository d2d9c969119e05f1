#ifndef ROZOVURAR_CHECK_UPLOAD_LINK_CHECK_H
#define ROZOVURAR_CHECK_UPLOAD_LINK_CHECK_H

#include <string>

#include "check/check_state.h"
#include "export/upload_references.h"
#include "parser/queries.h"

// A reference of `tag` into upload that the export leaves as written: on
// the new site a relative address names no file of it.
void noteUploadLinkBroken(ReportBeingMade& made, const std::string& file, TitleSource title, const ElementIterator& tag,
                          const UploadReference& reference);

// Whether the source of an image the rewrite passes over is such a
// reference: it is broken, not shown from where it came.
bool leftRelativeIntoUpload(const ElementIterator& image);

#endif
