#include "extract/page_loader.h"

#include "platform/page_file.h"

std::string loadPage(const std::string& path) { return readWholeFile(path); }

void cutAtFirstZero(std::string& page) {
    cutAtFirstZero(page, [](std::string_view) {});
}

std::string loadPageText(const std::string& path) {
    std::string text = loadPage(path);
    cutAtFirstZero(text);
    return text;
}

std::string loadNativePage(const std::string& nativePath) { return readWholeNativeFile(nativePath); }
