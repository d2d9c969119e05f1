#ifndef ROZOVURAR_EXPORT_SITE_EXPORT_H
#define ROZOVURAR_EXPORT_SITE_EXPORT_H

#include <cstddef>
#include <memory>
#include <string>

#include "export/site_uploads.h"
#include "export/upload_links.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

struct ExportPlan;
struct SiteExport;

// A new value for an attribute: the stretch of the tag's text (offsets
// into it) that the value as written takes, and what goes there instead.
struct ValueEdit {
    size_t start = 0, end = 0;
    std::string value;
};

// Decides for an <a> tag (its name in any case) of a body or a comment, in
// an export made for a site, whether its href is a link to another
// article's page that gets a new value: true, with `edit` set, when it
// does. The tag's other attributes are not its business.
class ArticleLinkRewrite {
public:
    virtual ~ArticleLinkRewrite() = default;
    // `observer`, when given, is told what became of a link between
    // articles; the comment dates' rebuild, which is never written, gives
    // none.
    virtual bool rewrite(const ElementIterator& link, const SiteExport& site, UploadLinksObserver* observer,
                         ValueEdit& edit) = 0;
};

// What an export made for a WordPress site (--sitio) knows while it writes
// bodies and comments. Made from the plan by writeExport, held by the
// ExportWriter and handed to every rewrite of a body or comment; an export
// without a site has none, and its rewrites take the default path.
struct SiteExport {
    explicit SiteExport(const ExportPlan& plan);
    SiteExport(const SiteExport&) = delete;
    SiteExport& operator=(const SiteExport&) = delete;
    ~SiteExport();

    const ExportPlan* plan;
    std::string address;       // as the export writes it (see readSiteAddress)
    std::string uploadFolder;  // siteUploadFolder(address)
    size_t post = 0;           // the index in plan->posts of the item being written
    bool inComments = false;   // the item's comments are being written, not its body
    SiteUploads uploads;       // the upload files bodies and comments point to
    // Links between articles; null leaves every such link as written.
    std::unique_ptr<ArticleLinkRewrite> articleLinks;
};

#endif
