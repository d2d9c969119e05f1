/*
 * Rewrites the tags of bodies and comments in a site export, and the text of their <style>
 * elements, so that each reference into upload names its file at the site. rewrite handles one
 * tag. A re-pointed image is rebuilt whole. Any other tag holding a reference, or an <a> that
 * ArticleLinkRewrite changes, is spliced by appendRepointed. A <style> tag's sheet references are
 * kept until rewriteText meets the node right after it. named records, for each file, the first
 * post that names it and whether it appears in a body or in a comments.
 */
#include "export/site_links.h"

#include "chars/ascii.h"
#include "extract/extract_layout.h"

const std::string& SiteLinks::named(const UploadReference& reference) {
    UploadFile& file = site_.uploads.all[uploadFileOf(site_.uploads, reference.address)];
    // Set only once, so the file keeps the earliest post in writing order.
    if (file.firstPost == UploadFile::noPost) file.firstPost = site_.post;
    (site_.inComments ? file.inComments : file.inBodies) = true;
    return file.url;
}

void SiteLinks::appendRepointed(HtmlPieces& out, std::string_view text,
                                const std::vector<UploadReference>& references, bool sheet, const ValueEdit* href) {
    size_t done = 0;
    // Copies the page text since the last replacement, then the new value. Replacements must
    // therefore come in increasing order of offset.
    const auto replace = [&](size_t start, size_t end, std::string_view value) {
        out.fromPage(text.substr(done, start - done));
        out.other(value);
        done = end;
    };
    bool hrefDone = href == nullptr;
    for (const UploadReference& reference : references) {
        // Sheet references have no attribute. The tag pass takes only attribute references, and
        // the sheet pass takes only the rest.
        if (reference.attribute.empty() != sheet) continue;
        // `written` views into `text`, and start and end are relative to it, so they are moved to
        // offsets in the tag's text.
        const size_t start = static_cast<size_t>(reference.written.data() - text.data()) + reference.start;
        const size_t end = static_cast<size_t>(reference.written.data() - text.data()) + reference.end;
        // An href that names an article's page in upload goes to its post:
        // the file is not named there.
        if (href && start < href->end && end > href->start) continue;
        // The href goes in before the first reference that starts after it. With an href at 3–10
        // and a src at 20–30, the href is written first.
        if (!hrefDone && href->start < start) {
            replace(href->start, href->end, href->value);
            hrefDone = true;
        }
        replace(start, end, named(reference));
    }
    if (!hrefDone) replace(href->start, href->end, href->value);
    out.fromPage(text.substr(done));
}

bool SiteLinks::rewrite(const ElementIterator& at, HtmlPieces& out) {
    const std::string_view tag = at.tagName();
    const bool link = equalsIgnoringAsciiCase(tag, "a");
    const bool image = !link && equalsIgnoringAsciiCase(tag, "img");
    references_.clear();
    uploadReferencesOf(at, references_);
    bool holdsReference = false;
    if (equalsIgnoringAsciiCase(tag, "style")) {
        // The sheet is expected to be the node after the <style> tag. rewriteText acts only on
        // that index.
        sheet_ = at.index + 1;
        sheetReferences_.clear();
        for (const UploadReference& reference : references_) {
            if (reference.attribute.empty()) sheetReferences_.push_back(reference);
        }
    }
    // Only attribute references make the tag itself change; sheet references wait for the text.
    for (const UploadReference& reference : references_) holdsReference |= !reference.attribute.empty();

    std::string_view rest;
    const Repointing how = link || image ? repointingOf(at, rest) : Repointing::notIntoUpload;
    bool rewritten = false;
    if (image && how == Repointing::repointed) {
        // The image keeps the shape UploadLinks gives it: its other
        // references are dropped with the rest of the tag.
        const UploadReference* source = nullptr;
        // When several references are re-pointed, the last one wins.
        for (const UploadReference& reference : references_) {
            if (reference.fate == UploadReferenceFate::repointed) source = &reference;
        }
        out.other("<img src=\"");
        if (source) {
            out.other(named(*source));
        } else {
            // A source the attribute reading takes for no address into
            // upload: named as UploadLinks reads it.
            UploadReference read{"src", rest, std::string(uploadLinkPrefix) + uploadNameAsRead(rest),
                                 UploadReferenceFate::repointed, 0, rest.size()};
            out.other(named(read));
        }
        appendRebuiltImageEnd(out, at);
        rewritten = true;
    }
    // The observer hears of every a and img, whether or not the tag is rewritten.
    if (observer_ && (link || image)) tellImageOrLink(*observer_, at, link, how, rest);
    if (rewritten) return true;
    // A link to another article's page, whatever else of the tag names a
    // file in upload.
    ValueEdit href;
    const bool linked = link && site_.articleLinks && site_.articleLinks->rewrite(at, site_, observer_, href);
    // With nothing to replace, the tag is left to be copied as it stands.
    if (!holdsReference && !linked) return false;
    appendRepointed(out, at.text(), references_, false, linked ? &href : nullptr);
    return true;
}

bool SiteLinks::rewriteText(const ElementIterator& at, HtmlPieces& out) {
    if (at.index != sheet_) return false;
    // Cleared before anything else, so that a sheet is handled at most once.
    sheet_ = noNode;
    if (sheetReferences_.empty()) return false;
    appendRepointed(out, at.text(), sheetReferences_, true);
    return true;
}
