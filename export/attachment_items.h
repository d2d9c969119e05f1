#ifndef ROZOVURAR_EXPORT_ATTACHMENT_ITEMS_H
#define ROZOVURAR_EXPORT_ATTACHMENT_ITEMS_H

#include <string>
#include <unordered_map>
#include <vector>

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

// What the importer replaces in every post body once it has fetched the
// attachments, longest first, as plain bytes: each attachment's URL and,
// for one that arrives as an image, that URL less its extension (its
// stand-in for the image's resized copies); each with the attachment it
// comes from.
struct ImporterReplacements {
    std::unordered_map<std::string, const UploadFile*> byAddress;
    // The lengths of those addresses, each once, longest first: a page's
    // address can be far longer than any file's, and only these lengths
    // can match.
    std::vector<size_t> lengths;
};
ImporterReplacements importerReplacements(const SiteUploads& uploads);

// The attachment whose replacement breaks a file a body names, null when
// none: the file has no attachment of its own (whose URL, the longest
// match, would be replaced first) and its URL begins with a replaced one
// (a refused foto.svg beside foto.jpg, a missing foto2.jpg, anything under
// fotos/ beside fotos.jpg); or its URL is a later image's less that
// image's extension, whose entry takes the place of its own (doc.pdf
// before doc.pdf.jpg).
const UploadFile* brokenByImporter(const UploadFile& file, const ImporterReplacements& replacements);

// The attachment whose replacement would break a file a body names should
// the library refuse it on import, for a file whose fate is left to what
// WordPress reads (see mayEnterLibrary): its own URL is then replaced by
// nothing. Null when none.
const UploadFile* brokenIfRefused(const UploadFile& file, const ImporterReplacements& replacements);

#endif
