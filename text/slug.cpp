/*
 * Lowers ASCII letters and turns every other byte into x. For a name kept in UTF-8, each multibyte
 * character gives a single x.
 */
#include "text/slug.h"

#include "chars/ascii.h"
#include "chars/windows1252.h"

std::string makeSlug(std::string name) {
    // Bytes 0x80–0xFF fall outside a–z whether char is signed or not, so they become x.
    for (char& c : name) {
        if (isAsciiUpper(c)) {
            c = asciiLower(c);
        } else if (c < 'a' || c > 'z') {
            c = 'x';
        }
    }
    return name;
}

std::string makeNameSlug(const std::string& name) {
    if (!keptInUtf8(name)) return makeSlug(name);
    std::string slug;
    for (size_t pos = 0; pos < name.size();) {
        char32_t codePoint;
        const size_t length = decodeUtf8(name, pos, codePoint);
        slug += makeSlug(length == 1 ? name.substr(pos, 1) : "x");
        pos += length;
    }
    return slug;
}
