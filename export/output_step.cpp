#include "export/output_step.h"

#include "text/windows1252.h"

namespace {

bool forbiddenInXml(unsigned char byte) {
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

std::string toUtf8Lines(const std::string& value) {
    std::string out;
    out.reserve(value.size() + value.size() / 16);
    for (size_t i = 0; i < value.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x80) {
            appendUtf8(out, windows1252ToUnicode(byte));
        } else if (byte == '\r') {
            out += '\n';
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
        } else if (!forbiddenInXml(byte)) {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

bool allowedCharacter(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when the "&" at `pos` begins a reference an XML reader accepts.
bool startsReference(const std::string& s, size_t pos) {
    for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (s.compare(pos, std::char_traits<char>::length(name), name) == 0) return true;
    }
    if (s.compare(pos, 2, "&#") != 0) return false;
    size_t i = pos + 2;
    int base = 10;
    if (i < s.size() && s[i] == 'x') {
        base = 16;
        ++i;
    }
    unsigned long code = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i, ++digits) {
        int digit = hexDigit(s[i]);
        if (digit < 0 || digit >= base) break;
        code = code * base + digit;
        if (code > 0x10FFFF) return false;
    }
    return digits > 0 && i < s.size() && s[i] == ';' && allowedCharacter(code);
}

}  // namespace

std::string exportValue(const std::string& value, bool insideCdata) {
    std::string text = toUtf8Lines(value);
    std::string out;
    out.reserve(text.size() + 16);
    if (insideCdata) {
        size_t start = 0;
        for (size_t end; (end = text.find("]]>", start)) != std::string::npos; start = end + 3) {
            out.append(text, start, end - start);
            out += "]]]]><![CDATA[>";
        }
        out.append(text, start, std::string::npos);
        return out;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&' && !startsReference(text, i)) {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}
