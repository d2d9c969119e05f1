#include "export/site_links.h"

#include "chars/ascii.h"
#include "extract/extract_layout.h"

const std::string& SiteLinks::named(const UploadReference& reference) {
    UploadFile& file = site_.uploads.all[uploadFileOf(site_.uploads, reference.address)];
    if (file.firstPost == UploadFile::noPost) file.firstPost = site_.post;
    (site_.inComments ? file.inComments : file.inBodies) = true;
    return file.url;
}

void SiteLinks::appendRepointed(HtmlPieces& out, std::string_view text,
                                const std::vector<UploadReference>& references, bool sheet) {
    size_t done = 0;
    for (const UploadReference& reference : references) {
        if (reference.attribute.empty() != sheet) continue;
        const size_t start = static_cast<size_t>(reference.written.data() - text.data()) + reference.start;
        const size_t end = static_cast<size_t>(reference.written.data() - text.data()) + reference.end;
        out.fromPage(text.substr(done, start - done));
        out.other(named(reference));
        done = end;
    }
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
        sheet_ = at.index + 1;
        sheetReferences_.clear();
        for (const UploadReference& reference : references_) {
            if (reference.attribute.empty()) sheetReferences_.push_back(reference);
        }
    }
    for (const UploadReference& reference : references_) holdsReference |= !reference.attribute.empty();

    std::string_view rest;
    const Repointing how = link || image ? repointingOf(at, rest) : Repointing::notIntoUpload;
    bool rewritten = false;
    if (image && how == Repointing::repointed) {
        // The image keeps the shape UploadLinks gives it: its other
        // references are dropped with the rest of the tag.
        const UploadReference* source = nullptr;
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
    } else if (holdsReference) {
        appendRepointed(out, at.text(), references_, false);
        rewritten = true;
    }
    if (observer_ && (link || image)) tellImageOrLink(*observer_, at, link, how, rest);
    if (rewritten) return true;
    // Links between articles: a link that names nothing in upload.
    if (link && site_.articleLinks) return site_.articleLinks->rewrite(at, site_, out, observer_);
    return false;
}

bool SiteLinks::rewriteText(const ElementIterator& at, HtmlPieces& out) {
    if (at.index != sheet_) return false;
    sheet_ = noNode;
    if (sheetReferences_.empty()) return false;
    appendRepointed(out, at.text(), sheetReferences_, true);
    return true;
}
