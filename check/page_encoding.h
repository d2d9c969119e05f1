#ifndef ROZOVURAR_CHECK_PAGE_ENCODING_H
#define ROZOVURAR_CHECK_PAGE_ENCODING_H

#include <string_view>

#include "parser/parsed_page.h"

// The converter reads every page as Windows-1252. A page saved as UTF-8
// arrives with its accents garbled ("CanciÃ³n"); these tell such a page.

// Whether the bytes are valid UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF) and hold at least one character beyond ASCII.
// Text in Windows-1252 with accents is almost never valid UTF-8.
bool holdsUtf8Characters(std::string_view pageBytes);

// Whether a meta start tag (name in any case) of the page declares
// "charset=utf-8" or "charset=utf8": ASCII case ignored, white space
// around "=", a quote before the value, as in <meta charset="UTF-8"> or
// <meta http-equiv="Content-Type" content="text/html; charset=utf-8">.
// The same words anywhere else declare nothing.
bool declaresUtf8(const ParsedPage& page);

#endif
