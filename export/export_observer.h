#ifndef ROZOVURAR_EXPORT_EXPORT_OBSERVER_H
#define ROZOVURAR_EXPORT_EXPORT_OBSERVER_H

#include <cstddef>
#include <cstdint>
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

struct Post;
struct SiteExport;

// Told what goes into an export as it is written, and why, by the steps
// that decide it, so that a report on an extract hears the converter's
// own decisions instead of working them out again. Every call does
// nothing unless overridden, and a writer without an observer does none
// of the work the calls need. A failure stops the export unless the
// observer carries on.
class ExportObserver : public UploadLinksObserver {
public:
    // A category of the category list (`inList`), or a category or tag of
    // an item, was written: `read` as the page gave it, `name` as an XML
    // reader reads it back, with `nicename` (see isNumbered).
    virtual void termWritten(TermKind, bool /*inList*/, const std::string& /*read*/, std::string_view /*name*/,
                             const std::string& /*nicename*/) {}
    // The export will hold `posts` items, told before the first.
    virtual void itemsPlanned(size_t /*posts*/) {}
    // The item of posts[index] begins, with the page its link named.
    virtual void itemStarting(const Post&, const LinkedFile&, size_t /*index*/) {}
    // Whether articleTextDropped is wanted: reading past a page's first
    // zero byte costs what the file holds there.
    virtual bool wantsTextAfterZero() const { return false; }
    // Its article page holds text after a zero byte: `dropped`, which no
    // reader sees (see loadPage; it is gone once the call returns).
    virtual void articleTextDropped(std::string_view /*dropped*/) {}
    // Its article page is parsed: `top` is its root.
    virtual void articlePageRead(ElementIterator /*top*/) {}
    // A value went in: `readBack` is what an XML reader reads back, `bytes`
    // its size. The body and a comment's content are given whole only when
    // wantsWholeValues, or when they are a few bytes long; otherwise
    // `readBack` is empty and only `bytes` tells.
    virtual void valueWritten(Field, std::string_view /*readBack*/, uint64_t /*bytes*/) {}
    // The body or a comment's content as it goes into the file, piece by
    // piece, in the file's form (CR LF line ends, "]]>" split), before
    // valueWritten: however long, it is never held whole.
    virtual void htmlPieceWritten(Field, std::string_view /*written*/) {}
    virtual bool wantsWholeValues() const { return false; }
    // The body was written, from this source, `bytes` long as read back.
    virtual void bodyWritten(BodySource, uint64_t /*bytes*/) {}
    // The item's post date was written from the numbers `read`.
    virtual void postDateWritten(const PostDate& /*read*/, DateOutcome) {}
    // A comment block was written, its date from its numbers so.
    virtual void commentWritten(const PageComment&, DateOutcome) {}
    // The item could not be written whole: true to go on with the next.
    virtual bool carriesOnAfter(FailureKind) { return false; }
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
