#ifndef ROZOVURAR_TESTS_PARSER_ATTRIBUTE_TABLE_REFERENCE_H
#define ROZOVURAR_TESTS_PARSER_ATTRIBUTE_TABLE_REFERENCE_H

#include <map>
#include <string>

// The attribute rules written out step by step, with whole strings: the
// reference the program's direct lookup (findAttribute) must agree with.

// Attribute name to value, names compared byte for byte (case kept); the
// first occurrence of a repeated name wins.
using AttributeTable = std::map<std::string, std::string>;

// Drops surrounding spaces (byte 0x20 only) and one enclosing pair of double
// quotes; an opening quote goes even without its closing one.
std::string trimQuoted(const std::string& s);

// "name=value", "name=", "name" or "": the trimmed name and wanted value.
void splitSelector(const std::string& selector, std::string& name, std::string& value);

// Takes the next space-separated token off `rest`; only the first quoted
// stretch of `rest` protects its spaces.
std::string nextAttributeToken(std::string& rest);

// The table of a tag node, from its raw tag text ("<div class=x>"). Single
// quotes are not quote marks here: they stay in the value.
AttributeTable buildAttributeTable(const std::string& tagText);

#endif
