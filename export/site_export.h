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

// Rewrites an <a> tag (its name in any case) of a body or a comment that
// holds no reference into upload, in an export made for a site: a link to
// another article's page. Returns true when it wrote what stands for the
// tag, false to keep the tag as parsed.
class ArticleLinkRewrite {
public:
    virtual ~ArticleLinkRewrite() = default;
    // `observer`, when given, is told what became of a link between
    // articles; the comment dates' rebuild, which is never written, gives
    // none.
    virtual bool rewrite(const ElementIterator& link, const SiteExport& site, HtmlPieces& out,
                         UploadLinksObserver* observer) = 0;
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
