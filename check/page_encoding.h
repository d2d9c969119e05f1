#ifndef ROZOVURAR_CHECK_PAGE_ENCODING_H
#define ROZOVURAR_CHECK_PAGE_ENCODING_H

#include <string>
#include <string_view>

#include "check/check_state.h"
#include "parser/parsed_page.h"

// The converter reads every page as Windows-1252. A page saved as UTF-8
// arrives with its accents garbled ("CanciÃ³n"); these tell such a page.

// Whether the bytes beyond ASCII are mostly UTF-8: more valid sequences
// (no overlong form, no surrogate, nothing above U+10FFFF) than bytes that
// start none. Text in Windows-1252 with accents is almost never valid
// UTF-8, and a page saved as UTF-8 with a stray byte loses its accents all
// the same. Reading stops, false, once 16 bytes or more start no sequence
// and they are over four times the sequences: what most pages show at
// their first accents.
bool holdsUtf8Characters(std::string_view pageBytes);

// Whether text reads as UTF-16 (either byte order) from its start: a zero
// byte in one of every two places, as its markup and Latin text give.
bool looksLikeUtf16(std::string_view bytes);

// Whether a meta start tag (name in any case) of the page declares
// "charset=utf-8" or "charset=utf8": ASCII case ignored, white space
// around "=", a quote before the value, as in <meta charset="UTF-8"> or
// <meta http-equiv="Content-Type" content="text/html; charset=utf-8">.
// The same words anywhere else declare nothing.
bool declaresUtf8(const ParsedPage& page);

// A page saved as UTF-8, or only declaring it: listed in `to`, about
// `title`.
void notePageEncoding(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title,
                      const ParsedPage& page);

#endif
