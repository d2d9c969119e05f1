#ifndef ROZOVURAR_EXPORT_OUTPUT_STEP_H
#define ROZOVURAR_EXPORT_OUTPUT_STEP_H

#include <functional>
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

// The output step for a value that stands in CDATA and arrives in pieces
// (HTML rebuilt node by node): `out` receives what appendExportValue would
// append for the pieces joined, without the joined copy. With `withEntities`
// the value first takes encodeEntities, in the same pass. With `crlf` every
// line end is written as CR LF, the form a text file gives it, so that the
// file need not translate the value again. With `spill`, `out` is handed
// over to be written and emptied whenever it has grown past a few dozen
// kilobytes, so that a long value is never held whole.
class CdataValueWriter {
public:
    using Spill = std::function<void(std::string& out)>;
    CdataValueWriter(std::string& out, bool withEntities, bool crlf = false, Spill spill = Spill());
    void append(std::string_view piece);

private:
    struct Replacement;
    static const Replacement* replacementsFor(bool withEntities, bool crlf);
    bool endsWithTwoBrackets(const char* room, const char* out) const;
    void remember(const char* room, const char* out);

    std::string& out_;
    const Replacement* replacements_;  // what each byte becomes
    const Spill spill_;
    bool afterCr_ = false;  // the last byte was a CR: a LF right after it is its pair
    // The last two bytes written of this value and how many were written:
    // `out` may have been spilled since.
    char last_[2] = {0, 0};
    size_t written_ = 0;
};

#endif
