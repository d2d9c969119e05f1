#ifndef ROZOVURAR_PLATFORM_NAMES_H
#define ROZOVURAR_PLATFORM_NAMES_H

#include <string>

// The name the program sees for a directory entry. Pages are Windows-1252
// while an extract unpacked on Linux usually has UTF-8 file names: a name
// that is valid UTF-8 is first composed (NFC, as Windows and the pages write
// it, where macOS hands names over decomposed), then seen in its
// Windows-1252 form when its non-ASCII characters all exist there, else in
// its composed UTF-8; any other name as its bytes.
std::string windowsName(const std::string& entryBytes);

// Letter case folding is ASCII only, as on the system the extracts were
// saved on (see chars/ascii.h).
bool endsWithIgnoringAsciiCase(const std::string& s, const std::string& suffix);

// Unsigned byte order of the names with ASCII capitals folded to lower case.
bool foldedBefore(const std::string& a, const std::string& b);

// Listing order: foldedBefore, ties in unsigned byte order, so that every
// file system gives the same order.
bool listsBefore(const std::string& a, const std::string& b);

#endif
