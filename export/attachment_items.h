#ifndef ROZOVURAR_EXPORT_ATTACHMENT_ITEMS_H
#define ROZOVURAR_EXPORT_ATTACHMENT_ITEMS_H

#include "export/export_writer.h"
#include "export/site_export.h"
#include "export/site_uploads.h"

// Whether a file gets an attachment item: it exists, a post points to it,
// and the media library may take it in (see mayEnterLibrary).
bool writesAttachment(const UploadFile& file);

// One attachment item per such file of the site's uploads, in the order
// the export first pointed to them, after every post: numbered on from
// the last post, its parent the first post pointing to it and its date
// that post's, its title its path inside upload made to differ from every
// earlier attachment's title of the same date as WordPress compares them
// (post_exists would skip it): " (2)", " (3)"... added.
void writeAttachments(ExportWriter& out, const SiteExport& site);

#endif
