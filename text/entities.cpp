#include "text/entities.h"


const char* entityFor(unsigned char byte) {
    switch (byte) {
        case 0xE1: return "&aacute;";
        case 0xE9: return "&eacute;";
        case 0xED: return "&iacute;";
        case 0xF3: return "&oacute;";
        case 0xFA: return "&uacute;";
        case 0xFC: return "&uuml;";
        case 0xF1: return "&ntilde;";
        case 0xE7: return "&ccedil;";
        case 0xA1: return "&iexcl;";
        default: return nullptr;
    }
}

std::string encodeEntities(std::string text) {
    std::string result;
    // Each byte becomes at most eight ("&aacute;"), so the result is at most
    // eight times the text. An eighth more is room for one accent in 56
    // bytes (seven more bytes each); a denser text makes the string grow by
    // doubling, still in linear time.
    result.reserve(text.size() + text.size() / 8);
    size_t run = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0xA1) continue;  // every replaced byte is 0xA1 or above
        if (const char* reference = entityFor(byte)) {
            result.append(text, run, i - run);
            result += reference;
            run = i + 1;
        }
    }
    if (run == 0) return text;
    result.append(text, run, std::string::npos);
    return result;
}
