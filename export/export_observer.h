#ifndef ROZOVURAR_EXPORT_EXPORT_OBSERVER_H
#define ROZOVURAR_EXPORT_EXPORT_OBSERVER_H

#include <cstdint>
#include <string>

#include "extract/comment_reader.h"
#include "parser/queries.h"

enum class TermKind { category, tag };

// Where an item's body came from.
enum class BodySource {
    noBodyElement,  // the page has no body div: the content is empty
    emptyElement,   // the body div has no child: the content is the error text
    page,           // the body div's inner HTML
};

// Told what goes into an export as the writers write it, so that a report
// on an extract comes from the very steps that write its export. Every
// call does nothing unless overridden.
class ExportObserver {
public:
    // A category or tag line names `name` with this nicename.
    virtual void termNamed(TermKind, const std::string& /*name*/, const std::string& /*nicename*/) {}
    // The article page of the current item is parsed; `top` is its root.
    virtual void articlePageRead(ElementIterator /*top*/) {}
    // The body was written: `first` is the first node of the HTML written
    // (invalid unless the source is the page) and `bytes` the content's
    // size as written, CDATA markers left out.
    virtual void bodyWritten(BodySource, ElementIterator /*first*/, uint64_t /*bytes*/) {}
    // A comment block was written, with this date value.
    virtual void commentWritten(const PageComment&, const std::string& /*date*/) {}

protected:
    ~ExportObserver() = default;
};

#endif
