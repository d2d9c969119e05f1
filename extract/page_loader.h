#ifndef ROZOVURAR_EXTRACT_PAGE_LOADER_H
#define ROZOVURAR_EXTRACT_PAGE_LOADER_H

#include <string>
#include <string_view>

// Reads a whole page file, every byte as stored (CR LF and Ctrl-Z kept).
// `path` is a Windows path, resolved through the platform layer. Fails with
// "Fichero no encontrado" when it cannot be opened as a file (missing,
// unreadable, a directory) and with "Memoria insuficiente" when the page
// does not fit in memory (2 GiB or more, or no buffer to be had).
std::string loadPage(const std::string& path);

// The text the parser is given: the page up to its first zero byte.
void cutAtFirstZero(std::string& page);
// The same, first showing `see` what follows that byte, which no reader
// ever sees.
template <typename See>
void cutAtFirstZero(std::string& page, See&& see) {
    const size_t zero = page.find('\0');
    if (zero == std::string::npos) return;
    see(std::string_view(page).substr(zero + 1));
    page.resize(zero);
}

// loadPage, cut at its first zero byte: the text a phase parses.
std::string loadPageText(const std::string& path);
// loadPage for a native path found before (see articlePagePath), opened as
// it stands with no name resolution.
std::string loadNativePage(const std::string& nativePath);

#endif
