#ifndef ROZOVURAR_TEXT_REBUILD_HTML_H
#define ROZOVURAR_TEXT_REBUILD_HTML_H

#include <string>
#include <string_view>

#include "parser/queries.h"

// Receives rebuilt HTML a piece at a time, in document order.
class HtmlSink {
public:
    virtual void append(std::string_view piece) = 0;

protected:
    ~HtmlSink() = default;
};

// Whether rebuilding re-points this node: an <img> whose src starts with
// "../upload/". `rest` views what follows that prefix.
bool repointsImage(const ElementIterator& at, std::string_view& rest);

// Whether rebuilding re-points this node: an <a> whose href starts with
// "../upload/" (a full-size picture, a PDF). `rest` views what follows.
bool repointsUploadLink(const ElementIterator& at, std::string_view& rest);

// The HTML of a chain of siblings handed over in pieces, without joining
// them: the given node, its following siblings and all their descendants,
// each as the parser holds its text, except that every <img> whose src
// starts with "../upload/" becomes
// <img src="/wp-content/uploads/REST" align="CLASS" alt="" />, and every
// <a> whose href does keeps its text with the first href="../upload/ or
// href=../upload/ in it written href="/wp-content/uploads/ or
// href=/wp-content/uploads/.
// Given an element's first child, this is the element's inner HTML.
// Page bytes in, page bytes out: no character conversion.
void rebuildHtmlInto(ElementIterator first, HtmlSink& sink);
// The same HTML appended to `out`.
void rebuildHtmlInto(ElementIterator first, std::string& out);

#endif
