#ifndef ROZOVURAR_EXTRACT_NESTING_GUARD_H
#define ROZOVURAR_EXTRACT_NESTING_GUARD_H

#include <cstddef>
#include <string>

// htmlcxx releases a tree by recursing once per nesting level and slows down
// with the number of elements left open, so a page whose elements nest
// deeper than this cannot be held as a tree.
constexpr size_t maximumOpenElements = 10000;

// The most elements open at once while htmlcxx would parse `text`, found in
// one linear pass with the parser's own rules: every start tag opens an
// element ("/>" included); an end tag closes the nearest open element of
// its name (letter case ignored) and everything opened after it, or nothing
// when none is open; comments, declarations and the insides of literal
// elements (script, style, ...) open nothing. Stops counting once `limit`
// is passed.
size_t deepestNesting(const std::string& text, size_t limit);

#endif
