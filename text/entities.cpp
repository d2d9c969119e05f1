#include "text/entities.h"

namespace {

const char* referenceFor(unsigned char byte) {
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

}  // namespace

std::string encodeEntities(std::string text) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (const char* reference = referenceFor(static_cast<unsigned char>(c))) {
            result += reference;
        } else {
            result += c;
        }
    }
    return result;
}
