#include "text/rebuild_html.h"

#include <vector>

#include "chars/ascii.h"

namespace {

constexpr std::string_view uploadPrefix = "../upload/";

// Hands the pieces on, joining those that follow each other in the page
// text: most of a chain is one stretch of it, handed over in a few calls.
class Pieces {
public:
    explicit Pieces(HtmlSink& sink) : sink_(sink) {}

    void fromPage(std::string_view piece) {
        if (piece.empty()) return;
        if (piece.data() != start_ + length_) {
            flush();
            start_ = piece.data();
        }
        length_ += piece.size();
    }
    void other(std::string_view piece) {
        flush();
        sink_.append(piece);
    }
    // Called at the end, not on destruction: a sink may throw (a failed
    // write of the export).
    void flush() {
        if (length_ != 0) sink_.append(std::string_view(start_, length_));
        length_ = 0;
    }

private:

    HtmlSink& sink_;
    const char* start_ = nullptr;
    size_t length_ = 0;
};

// Whether `at`, a tag named `tag` in any case, is re-pointed by its
// attribute `name`, and why not; `value` views what the decision read
// (see RebuildObserver), `rest` what follows "../upload/".
Repointing pointing(const ElementIterator& at, std::string_view tag, std::string_view name, std::string_view& value) {
    if (at.tagName() != tag) return Repointing::notLowerCaseTag;
    // The prefix must stand in the tag's text: most tags are ruled out
    // without reading their attributes.
    if (at.text().find(uploadPrefix) == std::string_view::npos) return Repointing::notIntoUpload;
    if (!attributeView(at, name, value)) return Repointing::noLowerCaseAttribute;
    if (value.substr(0, uploadPrefix.size()) != uploadPrefix) return Repointing::notIntoUpload;
    value.remove_prefix(uploadPrefix.size());
    return Repointing::repointed;
}

bool isTagNamed(const ElementIterator& at, std::string_view lowerCase) {
    return at.isTag() && equalsIgnoringAsciiCase(at.tagName(), lowerCase);
}

// A link into upload keeps its own text but for where its href starts:
// the first href="../upload/ or href=../upload/ in it.
void appendUploadLink(Pieces& out, std::string_view tag) {
    struct Form {
        std::string_view from, to;
    };
    static constexpr Form forms[] = {
        {"href=\"../upload/", "href=\"/wp-content/uploads/"},
        {"href=../upload/", "href=/wp-content/uploads/"},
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

// Each image and link as rebuilding decides, the value an observer is
// shown read in whichever case the tag has it.
void appendPiece(Pieces& out, const ElementIterator& at, RebuildObserver* observer) {
    const bool link = isTagNamed(at, "a");
    const bool image = !link && isTagNamed(at, "img");
    if (!link && !image) {
        out.fromPage(at.text());
        return;
    }
    std::string_view rest;
    const Repointing how = pointing(at, link ? "a" : "img", link ? "href" : "src", rest);
    if (observer) {
        if (how != Repointing::repointed && !attributeView(at, link ? "href" : "src", rest)) {
            rest = std::string_view();
            attributeView(at, link ? "HREF" : "SRC", rest);
        }
        if (link) {
            observer->linkRebuilt(at, how, rest);
        } else {
            observer->imageRebuilt(at, how, rest);
        }
    }
    if (how != Repointing::repointed) {
        out.fromPage(at.text());
        return;
    }
    if (link) {
        appendUploadLink(out, at.text());
        return;
    }
    std::string_view imageClass;
    attributeView(at, "class", imageClass);
    out.other("<img src=\"/wp-content/uploads/");
    out.other(rest);
    out.other("\" align=\"");
    out.other(imageClass);
    out.other("\" alt=\"\" />");
}

class StringSink : public HtmlSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void append(std::string_view piece) override { out_.append(piece.data(), piece.size()); }

private:
    std::string& out_;
};

}  // namespace

void rebuildHtmlInto(ElementIterator first, HtmlSink& sink, RebuildObserver* observer) {
    if (!first.valid()) return;
    Pieces pieces(sink);
    const ParsedPage& page = *first.page;
    // Nodes are in document order: the chain is one stretch of them. An
    // element's closing text follows its last descendant.
    std::vector<NodeIndex> toClose;
    walkInDocumentOrder(
        &page.node(0), first.index, page.chainEndOf(first.index), toClose,
        [&](NodeIndex at) {
            const ElementIterator node{&page, at};
            appendPiece(pieces, node, observer);
            return node.isTag();
        },
        [&](NodeIndex at) { pieces.fromPage(page.closingTextOf(at)); });
    pieces.flush();
}

void rebuildHtmlInto(ElementIterator first, std::string& out, RebuildObserver* observer) {
    StringSink sink(out);
    rebuildHtmlInto(first, sink, observer);
}
