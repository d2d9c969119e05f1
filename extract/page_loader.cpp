#include "extract/page_loader.h"

#include "platform/page_file.h"

std::string loadPage(const std::string& path, std::string* afterZero) { return readPageFile(path, afterZero); }

std::string loadNativePage(const std::string& nativePath, std::string* afterZero) {
    return readNativePageFile(nativePath, afterZero);
}
