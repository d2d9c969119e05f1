#include "export/site_links.h"

#include "chars/ascii.h"

bool SiteLinks::rewrite(const ElementIterator& at, HtmlPieces& out) {
    if (!at.isTag()) return false;
    const bool link = equalsIgnoringAsciiCase(at.tagName(), "a");
    const bool image = !link && equalsIgnoringAsciiCase(at.tagName(), "img");
    std::string_view rest;
    const Repointing how = link || image ? repointingOf(at, rest) : Repointing::notIntoUpload;
    if (observer_ && (link || image)) tellImageOrLink(*observer_, at, link, how, rest);
    // Links between articles: a link that names nothing in upload.
    if (link && site_.articleLinks) return site_.articleLinks->rewrite(at, site_, out, observer_);
    return false;
}
