#ifndef ROZOVURAR_TEXT_REBUILD_HTML_H
#define ROZOVURAR_TEXT_REBUILD_HTML_H

#include <string>

#include "extract/queries.h"

// The HTML of a chain of siblings: the given node, its following siblings
// and all their descendants, each as the parser holds its text, except that
// every <img> whose src starts with "../upload/" becomes
// <img src="/wp-content/uploads/REST" align="CLASS" alt="" />.
// Given an element's first child, this is the element's inner HTML.
// Page bytes in, page bytes out: no character conversion.
std::string rebuildHtml(ElementIterator first);

#endif
