#ifndef ROZOVURAR_EXPORT_OUTPUT_STEP_H
#define ROZOVURAR_EXPORT_OUTPUT_STEP_H

#include <string>
#include <string_view>

// The one step every value takes into the export file, so that the file is
// well-formed UTF-8 XML whatever the pages hold:
// 1. bytes 0x80-0xFF are read as Windows-1252 and written as UTF-8; control
//    bytes XML forbids are dropped;
// 2. CR LF and a lone CR become LF (the file turns each LF into CR LF);
// 3. inside CDATA, "]]>" is split across two sections; outside, "<" and ">"
//    are escaped and "&" too, unless it already starts a reference XML knows.
void appendExportValue(std::string& out, std::string_view value, bool insideCdata);
std::string exportValue(std::string_view value, bool insideCdata);

#endif
