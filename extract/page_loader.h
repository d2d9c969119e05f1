#ifndef ROZOVURAR_EXTRACT_PAGE_LOADER_H
#define ROZOVURAR_EXTRACT_PAGE_LOADER_H

#include <cstddef>
#include <string>

#include "platform/page_file.h"
#include "platform/paths.h"

// Page sizes are signed 32-bit byte counts: 2 GiB or more does not fit.
constexpr long long largestPageSize = 2147483647LL;

// A page ends at its first zero byte: nothing after it is ever parsed. The
// bytes after it matter only to a report of what is lost there, which
// keeps each run of zero bytes (holes of a sparse file included) shortened
// to this many, so that a file of zeros costs nothing to look through.
constexpr size_t longestZeroRunKept = 256;

// The text of a page as the parser takes it: every byte as stored (CR LF
// and Ctrl-Z kept) up to its first zero byte, read in blocks, nothing past
// that byte being read unless `afterZero` is given, which then receives
// the bytes after it (runs of zero bytes shortened as said above; empty
// when the page holds no zero byte), as many as keep the text, its zero
// byte and them within largestPageSize. Never reads past the size the file
// had when it was opened. Fails with Failure(outOfMemory) ("Memoria
// insuficiente") when more than largestPageSize bytes come before the
// first zero byte or no buffer can be had. loadNativePage's reading; open
// to tests, which read made-up files with it. Used by tests.
std::string loadPage(PageFile& file, std::string* afterZero);

// loadPage of the page a native path names, found in the extract (see
// extract_files.h) and opened as it stands: fails with "Fichero no
// encontrado" when it cannot be opened as a regular file (see
// openNativePageFile).
std::string loadNativePage(const NativePath& native, std::string* afterZero = nullptr);

#endif
