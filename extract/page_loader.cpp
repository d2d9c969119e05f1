#include "extract/page_loader.h"

#include "platform/page_file.h"

std::string loadNativePage(const std::string& nativePath, std::string* afterZero) {
    return readNativePageFile(nativePath, afterZero);
}
