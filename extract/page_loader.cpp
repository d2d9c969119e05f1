#include "extract/page_loader.h"

#include "platform/page_file.h"

std::string loadPage(const std::string& path) { return readWholeFile(path); }

void cutAtFirstZero(std::string& page, std::string* dropped) {
    const size_t zero = page.find('\0');
    if (zero == std::string::npos) return;
    if (dropped) dropped->assign(page, zero + 1, std::string::npos);
    page.resize(zero);
}

std::string loadPageText(const std::string& path) {
    std::string text = loadPage(path);
    cutAtFirstZero(text);
    return text;
}

std::string loadNativePage(const std::string& nativePath) { return readWholeNativeFile(nativePath); }
