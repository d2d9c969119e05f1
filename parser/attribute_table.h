#ifndef ROZOVURAR_PARSER_ATTRIBUTE_TABLE_H
#define ROZOVURAR_PARSER_ATTRIBUTE_TABLE_H

#include <map>
#include <string>
#include <string_view>

// Attribute name to value, names compared byte for byte (case kept); the
// first occurrence of a repeated name wins.
using AttributeTable = std::map<std::string, std::string>;

// Drops surrounding spaces (byte 0x20 only) and one enclosing pair of double
// quotes; an opening quote goes even without its closing one.
std::string trimQuoted(const std::string& s);

// "name=value", "name=", "name" or "": the trimmed name and wanted value.
void splitSelector(const std::string& selector, std::string& name, std::string& value);
// The same, viewing `selector`.
void splitSelector(std::string_view selector, std::string_view& name, std::string_view& value);

// Takes the next space-separated token off `rest`; only the first quoted
// stretch of `rest` protects its spaces.
std::string nextAttributeToken(std::string& rest);

// The table of a tag node, from its raw tag text ("<div class=x>"). Single
// quotes are not quote marks here: they stay in the value.
AttributeTable buildAttributeTable(const std::string& tagText);

// What buildAttributeTable(tagText) holds for `name`, read straight from the
// tag text without building the table (queries test one attribute of many
// tags, most of them once). `value` views `tagText`; empty when not found.
bool findAttribute(std::string_view tagText, std::string_view name, std::string_view& value);

#endif
