#include "check/page_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chars/ascii.h"

namespace {

constexpr std::string_view charsetWord = "charset";

// The length of the valid UTF-8 sequence starting a byte of the form
// 11xxxxxx at `at`, or 0.
size_t multiByteLength(std::string_view bytes, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    size_t length;
    // The second byte's range rules out overlong forms (after E0, F0),
    // surrogates (after ED) and code points above U+10FFFF (after F4).
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;  // C0 and C1 start only overlong forms; F5 and up, nothing
    }
    if (bytes.size() - at < length) return 0;
    const unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool startsWithIgnoringAsciiCase(std::string_view text, size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && equalsIgnoringAsciiCase(text.substr(at, prefix.size()), prefix);
}

// Whether "charset" at `at` is followed by "=" and a UTF-8 name.
bool namesUtf8After(std::string_view text, size_t at) {
    at += charsetWord.size();
    while (at < text.size() && isCSpace(text[at])) ++at;
    if (at == text.size() || text[at] != '=') return false;
    ++at;
    while (at < text.size() && isCSpace(text[at])) ++at;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) ++at;
    size_t nameEnd;
    if (startsWithIgnoringAsciiCase(text, at, "utf-8")) {
        nameEnd = at + 5;
    } else if (startsWithIgnoringAsciiCase(text, at, "utf8")) {
        nameEnd = at + 4;
    } else {
        return false;
    }
    // "utf-8" ends the name: "utf-80" would be another.
    return nameEnd == text.size() || !(isAsciiAlnum(text[nameEnd]) || text[nameEnd] == '-' || text[nameEnd] == '_');
}

// Which of eight bytes read in memory order is the first with its high bit
// set, given those bits.
size_t firstHighByte(uint64_t high) {
    size_t at = 0;
    // Memory order is the word's byte order: the low byte first on the
    // little-endian machines this is built for.
    while ((high & 0x80) == 0) {
        high >>= 8;
        ++at;
    }
    return at;
}

}  // namespace

bool holdsUtf8Characters(std::string_view pageBytes) {
    // A stray Windows-1252 byte in a page saved as UTF-8 spares none of its
    // accents: the page counts by which reading most of its bytes fit.
    size_t sequences = 0, strays = 0;
    for (size_t at = 0; at < pageBytes.size();) {
        // Eight bytes at a time up to the next one beyond ASCII: most of a
        // page is markup.
        if (pageBytes.size() - at >= 8) {
            uint64_t eight;
            std::memcpy(&eight, pageBytes.data() + at, 8);
            const uint64_t high = eight & 0x8080808080808080u;
            if (high == 0) {
                at += 8;
                continue;
            }
            at += firstHighByte(high);
        } else if (static_cast<unsigned char>(pageBytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t length = multiByteLength(pageBytes, at);
        if (length == 0) {
            ++strays;
            ++at;
            // Plainly Windows-1252 by now: a page in UTF-8 that a few stray
            // bytes spoil does not start with a score of them.
            if (strays >= 16 && strays > 4 * sequences) return false;
            continue;
        }
        ++sequences;
        at += length;
    }
    return sequences > strays;
}

bool declaresUtf8(const ParsedPage& page) {
    for (NodeIndex at = 1; at < page.size(); ++at) {
        if (page.node(at).kind != NodeKind::tag || !equalsIgnoringAsciiCase(page.tagNameOf(at), "meta")) continue;
        const std::string_view text = page.textOf(at);
        // Linear: the white space read after one "charset" ends before the next.
        for (size_t i = 0; i + charsetWord.size() <= text.size(); ++i) {
            if (asciiLower(text[i]) != 'c' || !startsWithIgnoringAsciiCase(text, i, charsetWord)) continue;
            if (namesUtf8After(text, i)) return true;
        }
    }
    return false;
}

bool looksLikeUtf16(std::string_view bytes) {
    // Enough characters to tell, few enough to cost nothing.
    const size_t sample = std::min<size_t>(bytes.size(), 512) & ~size_t{1};
    if (sample < 8) return false;
    size_t zeros[2] = {0, 0};
    for (size_t i = 0; i < sample; ++i) zeros[i & 1] += bytes[i] == '\0';
    const size_t half = sample / 2;
    // Nine in ten of one place, almost none of the other.
    return (zeros[0] * 10 >= half * 9 && zeros[1] * 10 <= half) || (zeros[1] * 10 >= half * 9 && zeros[0] * 10 <= half);
}

void notePageEncoding(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title,
                      const ParsedPage& page) {
    if (holdsUtf8Characters(page.text())) {
        addFinding(made, to, FindingKind::pageInUtf8, file, title,
                   "la página está guardada en UTF-8 y se lee como Windows-1252: sus acentos llegarían rotos");
    } else if (declaresUtf8(page)) {
        addFinding(made, to, FindingKind::declaresUtf8, file, title,
                   "la página declara charset=utf-8 pero no contiene UTF-8: se lee como Windows-1252");
    }
}
