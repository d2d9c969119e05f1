#ifndef ROZOVURAR_EXTRACT_PAGE_LOADER_H
#define ROZOVURAR_EXTRACT_PAGE_LOADER_H

#include <string>

// The text of a page file as the parser takes it: every byte as stored
// (CR LF and Ctrl-Z kept) up to its first zero byte, nothing past that byte
// being read. `nativePath` is a page found in the extract (see
// extract_files.h), opened as it stands. When `afterZero` is given it
// receives what follows that byte, for a report of what no reader sees (see
// readNativePageFile). Fails with "Fichero no encontrado" when it cannot be
// opened as a file (missing, unreadable, a directory) and with "Memoria
// insuficiente" when the text does not fit in memory (2 GiB or more before
// the first zero byte, or no buffer to be had).
std::string loadNativePage(const std::string& nativePath, std::string* afterZero = nullptr);

#endif
