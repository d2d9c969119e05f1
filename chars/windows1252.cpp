#include "chars/windows1252.h"

#include <utility>

namespace {

// Code points of bytes 0x80-0x9F; 0xA0-0xFF equal their Latin-1 code points.
const char32_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

size_t decodeUtf8(const std::string& s, size_t pos, char32_t& codePoint) {
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byteAt(pos);
    size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
    return length;
}

// At most 32 compares a character, for the few outside Latin-1: a
// conversion stays linear in its text.
bool unicodeToWindows1252(char32_t codePoint, unsigned char& byte) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (highControls[i] == codePoint) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

char32_t windows1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return highControls[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

bool keptInUtf8(const std::string& name) {
    bool outside = false;
    for (size_t pos = 0; pos < name.size();) {
        char32_t codePoint;
        unsigned char byte;
        const size_t length = decodeUtf8(name, pos, codePoint);
        // U+FFFE and U+FFFF are no characters XML may hold: such a name
        // is written as its bytes, as any other that is not kept.
        if (length == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0xFFFE ||
            codePoint == 0xFFFF) {
            return false;
        }
        pos += length;
        outside = outside || !unicodeToWindows1252(codePoint, byte);
    }
    return outside;
}

bool utf8ToWindows1252(const std::string& utf8, std::string& out) {
    std::string converted;
    converted.reserve(utf8.size());
    bool sawNonAscii = false;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint;
        unsigned char byte;
        // A surrogate has no Windows-1252 byte either.
        const size_t length = decodeUtf8(utf8, pos, codePoint);
        if (length == 0 || !unicodeToWindows1252(codePoint, byte)) return false;
        pos += length;
        sawNonAscii = sawNonAscii || codePoint >= 0x80;
        converted += static_cast<char>(byte);
    }
    if (!sawNonAscii) return false;
    out = std::move(converted);
    return true;
}
