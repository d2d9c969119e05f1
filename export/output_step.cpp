#include "export/output_step.h"

#include <cstdint>
#include <cstring>

#include "text/windows1252.h"

namespace {

bool forbiddenInXml(unsigned char byte) {
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

// True when none of the eight bytes is >= 0x80, < 0x20 or ">".
bool isPlainWord(uint64_t word) {
    const uint64_t high = 0x8080808080808080ULL, ones = 0x0101010101010101ULL;
    uint64_t atLeastSpace = (word | high) - 0x2020202020202020ULL;  // high bit where (byte & 0x7F) >= 0x20
    uint64_t gt = word ^ (ones * '>');
    uint64_t hasGt = (gt - ones) & ~gt & high;
    return ((word | ~atLeastSpace) & high) == 0 && hasGt == 0;
}

// Bytes 0x80-0xFF, CR and the control bytes XML forbids need the first two
// steps; most values hold none and are passed on as they are. Eight bytes
// are tested at a time: a word with no byte >= 0x80 and none < 0x20 is clean.
bool needsRecoding(std::string_view value) {
    const uint64_t high = 0x8080808080808080ULL, spaces = 0x2020202020202020ULL;
    size_t i = 0;
    for (; i + 8 <= value.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, value.data() + i, 8);
        uint64_t atLeastSpace = (word | high) - spaces;  // high bit where (byte & 0x7F) >= 0x20
        if (((word | ~atLeastSpace) & high) == 0) continue;
        for (size_t k = i; k < i + 8; ++k) {
            unsigned char byte = static_cast<unsigned char>(value[k]);
            if (byte >= 0x80 || byte == '\r' || forbiddenInXml(byte)) return true;
        }
    }
    for (; i < value.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x80 || byte == '\r' || forbiddenInXml(byte)) return true;
    }
    return false;
}

std::string toUtf8Lines(std::string_view value) {
    std::string out;
    out.reserve(value.size() + value.size() / 16);
    size_t run = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(value[i]);
        if (byte < 0x80 && byte != '\r' && !forbiddenInXml(byte)) continue;
        out.append(value.data() + run, i - run);
        if (byte >= 0x80) {
            appendUtf8(out, windows1252ToUnicode(byte));
        } else if (byte == '\r') {
            out += '\n';
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
        }
        run = i + 1;
    }
    out.append(value.data() + run, value.size() - run);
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
bool startsReference(std::string_view s, size_t pos) {
    for (std::string_view name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (s.substr(pos, name.size()) == name) return true;
    }
    if (s.substr(pos, 2) != "&#") return false;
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

void escapeMarkup(std::string& out, std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement;
        switch (text[i]) {
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '&': replacement = startsReference(text, i) ? nullptr : "&amp;"; break;
            default: replacement = nullptr;
        }
        if (!replacement) continue;
        out.append(text.data() + run, i - run);
        out += replacement;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

// The three steps in one pass, for the long values (bodies, comments) that
// stand in CDATA. A "]]>" is split wherever it appears once the value is
// recoded, also when a dropped control byte stood inside it.
void appendCdataValue(std::string& out, std::string_view value) {
    const size_t start = out.size();
    size_t run = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < value.size(); ++i) {
        uint64_t word;
        while (i + 8 <= value.size() && (std::memcpy(&word, value.data() + i, 8), isPlainWord(word))) i += 8;
        if (i >= value.size()) break;
        unsigned char byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte < 0x80 && byte != '>') continue;
        out.append(value.data() + run, i - run);
        run = i + 1;
        if (byte >= 0x80) {
            appendUtf8(out, windows1252ToUnicode(byte));
        } else if (byte == '\r') {
            out += '\n';
            if (i + 1 < value.size() && value[i + 1] == '\n') run = ++i + 1;
        } else if (byte == '>') {
            if (out.size() - start >= 2 && out.compare(out.size() - 2, 2, "]]") == 0) out += "]]><![CDATA[";
            out += '>';
        } else if (!forbiddenInXml(byte)) {
            out += static_cast<char>(byte);
        }
    }
    out.append(value.data() + run, value.size() - run);
}

}  // namespace

void appendExportValue(std::string& out, std::string_view value, bool insideCdata) {
    if (insideCdata) {
        appendCdataValue(out, value);
        return;
    }
    std::string recoded;
    if (needsRecoding(value)) {
        recoded = toUtf8Lines(value);
        value = recoded;
    }
    escapeMarkup(out, value);
}

std::string exportValue(std::string_view value, bool insideCdata) {
    std::string out;
    appendExportValue(out, value, insideCdata);
    return out;
}
