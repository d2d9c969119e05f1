#ifndef ROZOVURAR_EXPORT_UPLOAD_REFERENCES_H
#define ROZOVURAR_EXPORT_UPLOAD_REFERENCES_H

#include <string>
#include <string_view>
#include <vector>

#include "parser/queries.h"

// What the export does with a reference into the extract's upload folder.
enum class UploadReferenceFate {
    repointed,     // it names /wp-content/uploads/ instead
    dropped,       // the rewritten tag no longer holds it
    leftRelative,  // it stays as written: on the new site it names no file
};

// A start tag's reference to a file of the upload folder, as a browser
// reads it.
struct UploadReference {
    std::string_view attribute;  // its attribute's name as written; empty in a <style> element's sheet
    std::string_view written;    // the attribute's value as written (views the tag)
    std::string address;         // the address in it, its character references decoded
    UploadReferenceFate fate;
    // Where the address stands in `written`: its bytes [start, end).
    size_t start = 0, end = 0;
};

// Every reference into upload/ that the start tag `at` holds, read as a
// browser reads its attributes (names in any case, values in double, single
// or no quotes, white space of any kind around them, the first of a
// repeated name) and their character references, with what the export's
// rewrite does to each. A reference is an address of src, href, data,
// poster, background, lowsrc, dynsrc, each address of srcset, param's
// value, and each url(...) of style, that is relative (no scheme, not from
// the site's root) and, past its leading "./" and "../", goes into
// "upload/" (any case, "\" as "/"). For a <style> element, also each
// url(...) of the style sheet it holds, with no attribute. Appended in the
// tag's order. Time linear in the tag's text.
void uploadReferencesOf(const ElementIterator& at, std::vector<UploadReference>& found);

// What follows "../upload/" in a re-pointed value (see UploadLinksObserver)
// as a browser reads it: up to its first '"', which closes it, with its
// character references decoded, its tabs and line ends dropped and its
// trailing spaces. "a.jpg\"/" is a.jpg, "a&amp;b.gif" a&b.gif, "a.jpg\n" a.jpg.
std::string uploadNameAsRead(std::string_view repointed);

// An attribute's value (page bytes) with its character references
// decoded, as a browser reads it: numeric ones, and the named ones of
// Latin-1 and of &amp; &lt; &gt; &quot; &apos;, into Windows-1252 bytes.
// A reference to a character Windows-1252 lacks, or to none, stays as
// written.
std::string decodedAttributeValue(std::string_view value);

// The value of a start tag's first attribute named `name` (in any case),
// as written, read as uploadReferencesOf reads attributes: it views
// `tagText`, without its quotes. False when the tag has none, or one
// without a value.
bool firstAttributeValue(std::string_view tagText, std::string_view name, std::string_view& value);

#endif
