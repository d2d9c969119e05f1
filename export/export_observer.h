#ifndef ROZOVURAR_EXPORT_EXPORT_OBSERVER_H
#define ROZOVURAR_EXPORT_EXPORT_OBSERVER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extract/article_page.h"
#include "extract/comment_reader.h"
#include "parser/queries.h"
#include "platform/failure.h"

enum class TermKind { category, tag };

// Where an item's body came from.
enum class BodySource {
    noBodyElement,  // the page has no body div: the content is empty
    emptyElement,   // the body div has no child: the content is the error text
    page,           // the body div's inner HTML
};

struct Post;

// Told what goes into an export as it is written, so that a report on an
// extract comes from the very steps that write its export. Every call does
// nothing unless overridden; a failure stops the export unless the
// observer carries on.
class ExportObserver {
public:
    // A category or tag line names `name` with this nicename.
    virtual void termNamed(TermKind, const std::string& /*name*/, const std::string& /*nicename*/) {}
    // The item of posts[index] begins, with the page its link named.
    virtual void itemStarting(const Post&, const ArticlePage&, size_t /*index*/) {}
    // Whether articleTextDropped is wanted: reading past a page's first
    // zero byte costs what the file holds there.
    virtual bool wantsTextAfterZero() const { return false; }
    // Its article page holds text after a zero byte: `dropped`, which no
    // reader sees (see loadPage; it is gone once the call returns).
    virtual void articleTextDropped(std::string_view /*dropped*/) {}
    // Its article page is parsed: `top` is its root.
    virtual void articlePageRead(ElementIterator /*top*/) {}
    // The body was written: `first` is the first node of the HTML written
    // (invalid unless the source is the page) and `bytes` the content's
    // size as an XML reader reads it back.
    virtual void bodyWritten(BodySource, ElementIterator /*first*/, uint64_t /*bytes*/) {}
    // The item's post date was written so.
    virtual void postDateWritten(const std::string& /*date*/) {}
    // A comment block was written, with this date value.
    virtual void commentWritten(const PageComment&, const std::string& /*date*/) {}
    // The item could not be written whole: true to go on with the next.
    virtual bool carriesOnAfter(FailureKind) { return false; }
    // The item is over, written or not.
    virtual void itemEnded() {}

protected:
    ~ExportObserver() = default;
};

#endif
