#ifndef ROZOVURAR_EXPORT_EXPORT_OBSERVER_H
#define ROZOVURAR_EXPORT_EXPORT_OBSERVER_H

#include <cstddef>
#include <string>
#include <string_view>

#include "export/post_dates.h"
#include "export/upload_links.h"
#include "extract/article.h"
#include "extract/comment_reader.h"
#include "extract/linked_file.h"
#include "parser/queries.h"
#include "platform/failure.h"

enum class TermKind { category, tag };

// The values of an item an observer is told of as they are written.
enum class Field {
    title,
    pubDate,
    body,
    postDate,
    postName,
    commentAuthor,
    commentAuthorUrl,
    commentDate,
    commentContent,
};

// Where an item's body came from.
enum class BodySource {
    noBodyElement,  // the page has no body div: the content is empty
    emptyElement,   // the body div has no child: the content is the error text
    page,           // the body div's inner HTML
};

// How a value stands in the file: escaped for XML outside CDATA, or
// between the markers of a CDATA section, split where it held "]]>".
enum class Escaping { xmlText, cdata };

struct Post;
struct SiteExport;

// What a run that watches its export asks of it beyond being told: a
// conversion asks none of it.
struct ExportRunOptions {
    // Read past a page's first zero byte, to tell articleTextDropped: it
    // costs what the file holds there.
    bool textAfterZero = false;
    // An item that cannot be written whole is told to itemFailed and the
    // export goes on with the next, instead of stopping there.
    bool goOnAfterFailedItem = false;
};

// Told what goes into an export as it is written, and why, by the steps
// that decide it, so that a report on an extract hears the converter's
// own decisions instead of working them out again. Values are told as the
// file holds them; what a reader makes of them is the listener's work.
// Every call does nothing unless overridden, and a writer nobody watches
// tells one that does nothing.
class ExportObserver : public UploadLinksObserver {
public:
    // A category of the category list (`inList`), or a category or tag of
    // an item, was written: `read` as the page gave it, `written` what
    // stands between the markers of its CDATA section, with `nicename`
    // (see isNumbered).
    virtual void termWritten(TermKind, bool /*inList*/, const std::string& /*read*/, std::string_view /*written*/,
                             const std::string& /*nicename*/) {}
    // The export will hold `posts` items, told before the first.
    virtual void itemsPlanned(size_t /*posts*/) {}
    // The item of posts[index] begins, with the page its link named.
    virtual void itemStarting(const Post&, const LinkedFile&, size_t /*index*/) {}
    // Its article page holds text after a zero byte: `dropped`, which no
    // reader sees (see loadPage; it is gone once the call returns). Told
    // only in a run with ExportRunOptions::textAfterZero.
    virtual void articleTextDropped(std::string_view /*dropped*/) {}
    // Its article page is parsed: `top` is its root.
    virtual void articlePageRead(ElementIterator /*top*/) {}
    // A value went in: `written` as the file holds it, escaped so.
    virtual void valueWritten(Field, std::string_view /*written*/, Escaping) {}
    // The body or a comment's content as it goes into the file, piece by
    // piece, in the file's form (CR LF line ends, "]]>" split, the CDATA
    // markers around it left out): however long, it is never held whole.
    // htmlWritten follows the last piece.
    virtual void htmlPieceWritten(Field, std::string_view /*written*/) {}
    virtual void htmlWritten(Field) {}
    // The body was written, from this source.
    virtual void bodyWritten(BodySource) {}
    // The item's post date was written from the numbers `read`.
    virtual void postDateWritten(const PostDate& /*read*/, DateOutcome) {}
    // A comment block was written, its date from its numbers so.
    virtual void commentWritten(const PageComment&, DateOutcome) {}
    // The item could not be written whole, and the run goes on (see
    // ExportRunOptions::goOnAfterFailedItem).
    virtual void itemFailed(FailureKind) {}
    // The item is over, written or not.
    virtual void itemEnded() {}
    // In an export made for a site: every item is over, and the files its
    // bodies and comments point to are the site's uploads, each with an
    // attachment item when writesAttachment.
    virtual void uploadsWritten(const SiteExport&) {}

protected:
    ~ExportObserver() = default;
};

#endif
