#ifndef ROZOVURAR_PARSER_ATTRIBUTES_H
#define ROZOVURAR_PARSER_ATTRIBUTES_H

#include <string_view>

// A selector, "name=value", "name=", "name" or "", into its attribute name
// and wanted value, each without surrounding spaces (byte 0x20 only) and
// one enclosing pair of double quotes; further "=" belong to the value.
void splitSelector(std::string_view selector, std::string_view& name, std::string_view& value);

// The value of attribute `name` in a tag's raw text ("<div class=x>"),
// read straight from the text: names compared byte for byte, the first of
// a repeated name wins; tokens are separated by spaces, and only the first
// double-quoted stretch of what remains protects its spaces; names and
// values lose surrounding spaces and one pair of double quotes. Single
// quotes are not quote marks here: they stay in the value. `value` views
// `tagText`; empty when not found. Time linear in `tagText`.
//
// This is the program's own reading, not htmlcxx's Node::parseAttributes,
// which lower-cases names, honours single quotes and splits at any white
// space; the two agree only in that the first of a repeated name wins.
bool findAttribute(std::string_view tagText, std::string_view name, std::string_view& value);

#endif
