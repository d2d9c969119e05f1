#ifndef ROZOVURAR_CHARS_UTF16_H
#define ROZOVURAR_CHARS_UTF16_H

#include <string>
#include <vector>

// Windows hands out names and command lines as UTF-16, which may hold lone
// surrogates. Names are carried in UTF-8 inside the program; a lone
// surrogate is written as its own three-byte sequence (as WTF-8 does), so
// that every name converts back to the exact UTF-16 it came from.
std::string utf8FromUtf16(const std::u16string& wide);
// The same for a zero-ended wide string of Windows, whose wchar_t is a
// UTF-16 unit.
std::string utf8FromWide(const wchar_t* zeroEnded);
// A wide command line (wmain's) in UTF-8, so that no name is lost to the
// console's code page.
std::vector<std::string> argumentsFromWide(int argc, wchar_t** argv);

// The reverse. Three-byte surrogate sequences come back as the surrogate
// they stand for; any byte that starts no valid sequence is read as
// Windows-1252, the character set of the pages.
std::u16string utf16FromUtf8(const std::string& utf8);

#endif
