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

// What rebuilding does with an <img> or <a> tag (its name in any case),
// and why.
enum class Repointing {
    repointed,             // its src or href starts with "../upload/"
    notLowerCaseTag,       // <IMG>, <A>: only the lower-case name is rewritten
    noLowerCaseAttribute,  // no src (href) attribute in lower case: SRC= is not read
    notIntoUpload,         // its src (href) does not start with "../upload/"
};

// Told of each <img> and <a> rebuilt. `value` is the src (href) the
// decision read, SRC (HREF) when only that spelling is there, else empty;
// for a re-pointed one, what follows "../upload/". It views the page.
class RebuildObserver {
public:
    virtual void imageRebuilt(const ElementIterator& /*image*/, Repointing, std::string_view /*value*/) {}
    virtual void linkRebuilt(const ElementIterator& /*link*/, Repointing, std::string_view /*value*/) {}

protected:
    ~RebuildObserver() = default;
};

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
// `observer`, when given, is told of each image and link.
void rebuildHtmlInto(ElementIterator first, HtmlSink& sink, RebuildObserver* observer = nullptr);
// The same HTML appended to `out`.
void rebuildHtmlInto(ElementIterator first, std::string& out, RebuildObserver* observer = nullptr);

#endif
