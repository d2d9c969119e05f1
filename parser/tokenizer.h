#ifndef ROZOVURAR_PARSER_TOKENIZER_H
#define ROZOVURAR_PARSER_TOKENIZER_H

#include <string_view>

#include "parser/tree_builder.h"

// Splits a page into the tokens htmlcxx's SAX parser (ParserSax::parse)
// finds, in order, and hands them to `builder`, then finishes it:
// - "<" starts markup only before an ASCII letter (start tag), "/" (end tag,
//   or a comment when no letter follows), "!" (comment) or "?" and "%"
//   (comment); any other "<" is text, and text runs to the next markup;
// - a tag ends at the first ">" outside a value quoted right after its "=";
//   a "<!--" comment at "--", optional white space, ">";
// - after a start tag named script, style, xmp, textarea or plaintext, all
//   up to the matching end tag is one text node.
// Character classes are those of the "C" locale: bytes from 0x80 up are
// never letters.
void tokenizePage(std::string_view page, TreeBuilder& builder);

// At most how many nodes the tree of `page` has: each "<" gives at most a
// node and the text before it.
size_t maximumNodes(std::string_view page);

#endif
