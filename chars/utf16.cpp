#include "chars/utf16.h"

#include "chars/windows1252.h"

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string utf8FromUtf16(const std::u16string& wide) {
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t unit = wide[i];
        if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(wide[i + 1]) - 0xDC00);
            ++i;
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::string utf8FromWide(const wchar_t* zeroEnded) {
    std::u16string units;
    for (; *zeroEnded; ++zeroEnded) units += static_cast<char16_t>(*zeroEnded);
    return utf8FromUtf16(units);
}

std::u16string utf16FromUtf8(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t codePoint;
        const size_t length = decodeUtf8(utf8, pos, codePoint);
        if (length == 0) {
            codePoint = windows1252ToUnicode(static_cast<unsigned char>(utf8[pos]));
            pos += 1;
        } else {
            pos += length;
        }
        if (codePoint >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
    }
    return out;
}

std::vector<std::string> argumentsFromWide(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8FromWide(argv[i]));
    return arguments;
}
