#ifndef ROZOVURAR_EXPORT_SITE_LINKS_H
#define ROZOVURAR_EXPORT_SITE_LINKS_H

#include "export/site_export.h"
#include "export/upload_links.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

// The rewrite of bodies and comments in an export made for a site, in
// place of UploadLinks: every reference into upload (see
// uploadReferencesOf) names the file under the site's upload folder
// instead, the image UploadLinks rebuilds keeping its shape; an <a> that
// holds none is offered to the site's ArticleLinkRewrite. The observer is
// told of images and links as UploadLinks tells it.
class SiteLinks : public NodeRewriter {
public:
    SiteLinks(UploadLinksObserver* observer, SiteExport& site) : observer_(observer), site_(site) {}
    bool rewrite(const ElementIterator& at, HtmlPieces& out) override;

private:
    UploadLinksObserver* observer_;
    SiteExport& site_;
};

#endif
