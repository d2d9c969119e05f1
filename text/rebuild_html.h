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

// Rebuilt HTML on its way to a sink: stretches of the page's own text are
// joined when they follow each other in it, so that most of a chain goes
// over in a few calls.
class HtmlPieces {
public:
    explicit HtmlPieces(HtmlSink& sink) : sink_(sink) {}

    // A view into the page's text.
    void fromPage(std::string_view piece);
    // Text of any other origin.
    void other(std::string_view piece);
    // Called at the end, not on destruction: a sink may throw (a failed
    // write of the export).
    void flush();

private:
    HtmlSink& sink_;
    const char* start_ = nullptr;
    size_t length_ = 0;
};

// Decides what a tag of the rebuilt HTML becomes: the caller's rules, the
// rebuild knowing none.
class NodeRewriter {
public:
    // Writes what stands for the tag `at` (its opening text; its content
    // and closing text follow as parsed) and returns true, or returns false
    // to keep it as parsed.
    virtual bool rewrite(const ElementIterator& at, HtmlPieces& out) = 0;
    // The same for a text node, asked only of a rewriter that sees text
    // (a style sheet's addresses): most rewriters read tags alone.
    virtual bool rewriteText(const ElementIterator& /*at*/, HtmlPieces& /*out*/) { return false; }
    bool seesText() const { return seesText_; }

protected:
    ~NodeRewriter() = default;
    bool seesText_ = false;
};

// The HTML of a chain of siblings handed over in pieces, without joining
// them: the given node, its following siblings and all their descendants,
// each as the parser holds its text, except the tags `rewriter` rewrites
// (null: none).
// Given an element's first child, this is the element's inner HTML.
// Page bytes in, page bytes out: no character conversion.
void rebuildHtmlInto(ElementIterator first, HtmlSink& sink, NodeRewriter* rewriter);
// The same HTML appended to `out`.
void rebuildHtmlInto(ElementIterator first, std::string& out, NodeRewriter* rewriter);

#endif
