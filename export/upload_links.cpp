#include "export/upload_links.h"

#include <string>
#include <vector>

#include "chars/ascii.h"
#include "extract/extract_layout.h"

namespace {

constexpr std::string_view uploadsRoot = "/wp-content/uploads/";

// Whether `at`, a tag named `tag` in any case, is re-pointed by its
// attribute `name`, and why not; `value` views what the decision read
// (see UploadLinksObserver), for a re-pointed one what follows the prefix.
Repointing pointing(const ElementIterator& at, std::string_view tag, std::string_view name, std::string_view& value) {
    if (at.tagName() != tag) return Repointing::notLowerCaseTag;
    // The prefix must stand in the tag's text: most tags are ruled out
    // without reading their attributes.
    if (at.text().find(uploadLinkPrefix) == std::string_view::npos) return Repointing::notIntoUpload;
    if (!attributeView(at, name, value)) return Repointing::noLowerCaseAttribute;
    if (value.substr(0, uploadLinkPrefix.size()) != uploadLinkPrefix) return Repointing::notIntoUpload;
    value.remove_prefix(uploadLinkPrefix.size());
    return Repointing::repointed;
}

// The two spellings of a link's start into upload the rewrite replaces.
struct LinkForm {
    std::string from, to;
};
const LinkForm linkForms[] = {
    {"href=\"" + std::string(uploadLinkPrefix), "href=\"" + std::string(uploadsRoot)},
    {"href=" + std::string(uploadLinkPrefix), "href=" + std::string(uploadsRoot)},
};

// The first of linkForms in a tag's text, and where; null when none.
const LinkForm* firstLinkForm(std::string_view tag, size_t& at) {
    const LinkForm* first = nullptr;
    at = std::string_view::npos;
    for (const LinkForm& form : linkForms) {
        const size_t found = tag.find(form.from);
        if (found < at) at = found, first = &form;
    }
    return first;
}

// A link into upload keeps its own text but for where its href starts:
// the first href="../upload/ or href=../upload/ in it.
void appendUploadLink(HtmlPieces& out, std::string_view tag) {
    size_t at;
    const LinkForm* first = firstLinkForm(tag, at);
    if (!first) {
        out.fromPage(tag);
        return;
    }
    out.fromPage(tag.substr(0, at));
    out.other(first->to);
    out.fromPage(tag.substr(at + first->from.size()));
}

// A value written inside double quotes: each '"' in it as "&quot;", so
// that it never ends the attribute.
void appendWithinQuotes(HtmlPieces& out, std::string_view value) {
    for (size_t quote; (quote = value.find('"')) != std::string_view::npos;) {
        out.fromPage(value.substr(0, quote));
        out.other("&quot;");
        value.remove_prefix(quote + 1);
    }
    out.fromPage(value);
}

}  // namespace

Repointing repointingOf(const ElementIterator& at, std::string_view& value) {
    const bool link = equalsIgnoringAsciiCase(at.tagName(), "a");
    return pointing(at, link ? "a" : "img", link ? "href" : "src", value);
}

size_t repointedLinkPrefixAt(std::string_view tagText) {
    size_t at;
    const LinkForm* first = firstLinkForm(tagText, at);
    return first ? at + first->from.size() - uploadLinkPrefix.size() : std::string_view::npos;
}

// The value an observer is shown is read in whichever case the tag has it.
bool UploadLinks::rewrite(const ElementIterator& at, HtmlPieces& out) {
    if (!at.isTag()) return false;
    if (observer_) {
        std::vector<UploadReference> references;
        uploadReferencesOf(at, references);
        for (const UploadReference& reference : references) {
            if (reference.fate == UploadReferenceFate::leftRelative) {
                observer_->uploadReferenceLeftRelative(at, reference);
            }
        }
    }
    const bool link = equalsIgnoringAsciiCase(at.tagName(), "a");
    const bool image = !link && equalsIgnoringAsciiCase(at.tagName(), "img");
    if (!link && !image) return false;
    std::string_view rest;
    const Repointing how = repointingOf(at, rest);
    if (observer_) tellImageOrLink(*observer_, at, link, how, rest);
    if (how != Repointing::repointed) return false;
    if (link) {
        appendUploadLink(out, at.text());
        return true;
    }
    static const std::string imageStart = "<img src=\"" + std::string(uploadsRoot);
    out.other(imageStart);
    // A browser's source ends at its closing quote: what the reading above
    // takes past it (`"/` of `src="../upload/a.jpg"/>`) is no part of it.
    appendWithinQuotes(out, rest.substr(0, rest.find('"')));
    appendRebuiltImageEnd(out, at);
    return true;
}

void appendRebuiltImageEnd(HtmlPieces& out, const ElementIterator& image) {
    std::string_view imageClass;
    attributeView(image, "class", imageClass);
    out.other("\" align=\"");
    // A class in single quotes may hold a '"' that would end the alignment.
    appendWithinQuotes(out, imageClass);
    out.other("\" alt=\"\" />");
}

void tellImageOrLink(UploadLinksObserver& observer, const ElementIterator& at, bool link, Repointing how,
                     std::string_view rest) {
    if (how != Repointing::repointed && !attributeView(at, link ? "href" : "src", rest)) {
        rest = std::string_view();
        attributeView(at, link ? "HREF" : "SRC", rest);
    }
    if (link) {
        observer.linkRebuilt(at, how, rest);
    } else {
        observer.imageRebuilt(at, how, rest);
    }
}
