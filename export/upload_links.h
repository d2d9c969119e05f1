#ifndef ROZOVURAR_EXPORT_UPLOAD_LINKS_H
#define ROZOVURAR_EXPORT_UPLOAD_LINKS_H

#include <string_view>

#include "export/upload_references.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

// What the export does with an <img> or <a> tag (its name in any case),
// and why.
enum class Repointing {
    repointed,             // its src or href starts with "../upload/"
    notLowerCaseTag,       // <IMG>, <A>: only the lower-case name is rewritten
    noLowerCaseAttribute,  // no src (href) attribute in lower case: SRC= is not read
    notIntoUpload,         // its src (href) does not start with "../upload/"
};

struct ArticleLink;

// Told of each <img> and <a> rebuilt. `value` is the src (href) the
// decision read, SRC (HREF) when only that spelling is there, else empty;
// for a re-pointed one, what follows "../upload/". It views the page.
class UploadLinksObserver {
public:
    virtual void imageRebuilt(const ElementIterator& /*image*/, Repointing, std::string_view /*value*/) {}
    virtual void linkRebuilt(const ElementIterator& /*link*/, Repointing, std::string_view /*value*/) {}
    // A tag rebuilt, of any name, holds a reference into upload that stays
    // as written (see uploadReferencesOf): told before imageRebuilt and
    // linkRebuilt.
    virtual void uploadReferenceLeftRelative(const ElementIterator& /*tag*/, const UploadReference&) {}
    // In an export made for a site, an <a> of a body or comment named the
    // page of an article (see rewriteArticleLink): what became of it.
    virtual void articleLinkRebuilt(const ElementIterator& /*link*/, const ArticleLink&) {}

protected:
    ~UploadLinksObserver() = default;
};

// The extract's images and files re-pointed at WordPress's uploads, which
// the importer leaves where they are: WordPress serves them from
// /wp-content/uploads/ at the root of its site once they are copied there.
// Every <img> whose src starts with "../upload/" becomes
// <img src="/wp-content/uploads/REST" align="CLASS" alt="" />, REST cut at
// its first '"' (which a browser reads as the value's end) and each '"'
// left in REST or CLASS written "&quot;", so that no value leaves its
// attribute; and every <a> whose href does keeps its text with the first
// href="../upload/ or href=../upload/ in it written href="/wp-content/uploads/
// or href=/wp-content/uploads/. Only lower-case tag and attribute names are
// read. `observer`, when given, is told of each image and link, and of each
// reference into upload that any tag keeps relative.
class UploadLinks : public NodeRewriter {
public:
    explicit UploadLinks(UploadLinksObserver* observer = nullptr) : observer_(observer) {}
    bool rewrite(const ElementIterator& at, HtmlPieces& out) override;

private:
    UploadLinksObserver* observer_;
};

// The decision for an <img> or <a> tag (its name in any case); for a
// re-pointed one, `value` views what follows "../upload/" in its src
// (href).
Repointing repointingOf(const ElementIterator& at, std::string_view& value);

// Tells `observer` of an <img> (or, `link`, an <a>) tag decided so, with
// what follows "../upload/" in a re-pointed one (see UploadLinksObserver).
void tellImageOrLink(UploadLinksObserver& observer, const ElementIterator& at, bool link, Repointing how,
                     std::string_view rest);

// The end of a re-pointed image as UploadLinks rebuilds it, past its
// source: `" align="CLASS" alt="" />`.
void appendRebuiltImageEnd(HtmlPieces& out, const ElementIterator& image);

// Where in the text of a re-pointed <a> tag stands the "../upload/" that
// the rewrite replaces; npos when none.
size_t repointedLinkPrefixAt(std::string_view tagText);

#endif
