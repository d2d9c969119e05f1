#ifndef ROZOVURAR_EXPORT_SITE_LINKS_H
#define ROZOVURAR_EXPORT_SITE_LINKS_H

#include <vector>

#include "export/site_export.h"
#include "export/upload_links.h"
#include "export/upload_references.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

// The rewrite of bodies and comments in an export made for a site, in
// place of UploadLinks. Every reference into upload (see
// uploadReferencesOf) names its file at the site's upload folder instead
// (see uploadFileOf), only the address changing in the tag, or in the
// style sheet a <style> element holds; an image UploadLinks re-points is
// rebuilt as it rebuilds it, with that address as its source. An <a> that
// is offered to the site's ArticleLinkRewrite, which may give its href a
// new value. The observer is told of images and links as
// UploadLinks tells it. Each file named notes the post being written as
// its first when it has none, and whether a body or a comment names it.
class SiteLinks final : public NodeRewriter {
public:
    SiteLinks(UploadLinksObserver* observer, SiteExport& site) : observer_(observer), site_(site) {
        seesText_ = true;
    }
    bool rewrite(const ElementIterator& at, HtmlPieces& out) override;
    bool rewriteText(const ElementIterator& at, HtmlPieces& out) override;

private:
    // The file a reference names, noted; its site address.
    const std::string& named(const UploadReference& reference);
    // `text` with the address of each reference (views into it) replaced,
    // and a link's `href` when given.
    void appendRepointed(HtmlPieces& out, std::string_view text,
                         const std::vector<UploadReference>& references, bool sheet,
                         const ValueEdit* href = nullptr);

    UploadLinksObserver* observer_;
    SiteExport& site_;
    std::vector<UploadReference> references_;
    // The style sheet of the last <style> element met, which comes next.
    NodeIndex sheet_ = noNode;
    std::vector<UploadReference> sheetReferences_;
};

#endif
