#ifndef ROZOVURAR_EXPORT_OUTPUT_STEP_H
#define ROZOVURAR_EXPORT_OUTPUT_STEP_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text/rebuild_html.h"

// The one step every value takes into the export file, so that the file is
// well-formed UTF-8 XML whatever the pages hold:
// 1. bytes 0x80-0xFF are read as Windows-1252 and written as UTF-8; control
//    bytes XML forbids are dropped;
// 2. CR LF, a lone CR and a lone LF become CR LF, the export file's line
//    end;
// 3. inside CDATA, "]]>" is split across two sections; outside, "<" and ">"
//    are escaped and "&" too, unless it already starts a reference XML knows.

// A value outside CDATA.
void appendXmlText(std::string& out, std::string_view value);

// A post title outside CDATA. WordPress stores a title as HTML and themes
// print it as it stands, so what would reach it as markup is written as
// text instead: the "&" of a reference XML reads as "<" or ">" (&lt;
// &#60; &#x3E;), of an &amp; (&#38; &#x26;) right before a name or number
// ended by ";" (&amp;nbsp; shows as "&nbsp;" on the page), and a "<" that
// opens a tag (followed by a letter, "/", "!" or "?", from an xmp or a
// script) becomes "&amp;" once more; everything else as appendXmlText.
void appendTitleText(std::string& out, std::string_view value);

// What a CDATA section holding "]]>" is split with: the section ends after
// "]]" and a new one starts before ">".
constexpr std::string_view cdataSplit = "]]><![CDATA[";

// What an XML reader reads back from a value this step wrote: outside
// CDATA (every "&" in it starts a reference), or inside (the markers
// around it left out, its splits joined); line ends as LF.
std::string readBackXmlText(std::string_view written);
std::string readBackCdata(std::string_view written);

// A name kept in UTF-8 (see keptInUtf8) inside CDATA: its characters are
// UTF-8 already, so only its ASCII runs take the step.
void appendUtf8NameCdata(std::string& out, std::string_view name);

// Whether HTML characters of a value are first written as their named
// entities (encodeEntities).
enum class Entities { asTheyAre, encoded };

// A value inside CDATA, which may arrive in pieces (HTML rebuilt node by
// node): `out` receives the same bytes however the value is cut, without a
// joined copy. With
// Entities::encoded the value first takes encodeEntities, in the same pass.
// With `spill`, `out` is handed over to be written and emptied whenever it
// has grown past a few dozen kilobytes, so that a long value is never held
// whole.
struct ByteReplacement;

class CdataValueWriter : public HtmlSink {
public:
    using Spill = std::function<void(std::string& out)>;
    CdataValueWriter(std::string& out, Entities entities, Spill spill = Spill());
    void append(std::string_view piece) override;

private:

    bool endsWithTwoBrackets(const char* room, const char* out) const;
    void remember(const char* room, const char* out);

    std::string& out_;
    const ByteReplacement* replacements_;  // what each byte becomes
    const Spill spill_;
    bool afterCr_ = false;  // the last byte was a CR: a LF right after it is its pair
    // The last two bytes written of this value and how many were written:
    // `out` may have been spilled since.
    char last_[2] = {0, 0};
    size_t written_ = 0;
};

#endif
