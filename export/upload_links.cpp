#include "export/upload_links.h"

#include <string>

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

// A link into upload keeps its own text but for where its href starts:
// the first href="../upload/ or href=../upload/ in it.
void appendUploadLink(HtmlPieces& out, std::string_view tag) {
    struct Form {
        std::string from, to;
    };
    static const Form forms[] = {
        {"href=\"" + std::string(uploadLinkPrefix), "href=\"" + std::string(uploadsRoot)},
        {"href=" + std::string(uploadLinkPrefix), "href=" + std::string(uploadsRoot)},
    };
    const Form* first = nullptr;
    size_t at = std::string_view::npos;
    for (const Form& form : forms) {
        const size_t found = tag.find(form.from);
        if (found < at) at = found, first = &form;
    }
    if (!first) {
        out.fromPage(tag);
        return;
    }
    out.fromPage(tag.substr(0, at));
    out.other(first->to);
    out.fromPage(tag.substr(at + first->from.size()));
}

}  // namespace

// The value an observer is shown is read in whichever case the tag has it.
bool UploadLinks::rewrite(const ElementIterator& at, HtmlPieces& out) {
    if (!at.isTag()) return false;
    const bool link = equalsIgnoringAsciiCase(at.tagName(), "a");
    const bool image = !link && equalsIgnoringAsciiCase(at.tagName(), "img");
    if (!link && !image) return false;
    std::string_view rest;
    const Repointing how = pointing(at, link ? "a" : "img", link ? "href" : "src", rest);
    if (observer_) {
        if (how != Repointing::repointed && !attributeView(at, link ? "href" : "src", rest)) {
            rest = std::string_view();
            attributeView(at, link ? "HREF" : "SRC", rest);
        }
        if (link) {
            observer_->linkRebuilt(at, how, rest);
        } else {
            observer_->imageRebuilt(at, how, rest);
        }
    }
    if (how != Repointing::repointed) return false;
    if (link) {
        appendUploadLink(out, at.text());
        return true;
    }
    std::string_view imageClass;
    attributeView(at, "class", imageClass);
    static const std::string imageStart = "<img src=\"" + std::string(uploadsRoot);
    out.other(imageStart);
    out.other(rest);
    out.other("\" align=\"");
    out.other(imageClass);
    out.other("\" alt=\"\" />");
    return true;
}
