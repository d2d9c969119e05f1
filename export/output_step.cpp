#include "export/output_step.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "chars/ascii.h"
#include "chars/windows1252.h"
#include "text/entities.h"

// What each byte becomes in steps 1 and 2: itself, nothing (a control byte
// XML forbids), its UTF-8 form, a CR LF for a LF, or with entities its
// reference. ">" and CR depend on their neighbours and are `special`. No
// byte grows past 8.
struct ByteReplacement {
    char bytes[8];
    unsigned char size;
    bool special;
};

namespace {

bool forbiddenInXml(unsigned char byte) {
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

const ByteReplacement* replacementsFor(Entities entities) {
    struct Table {
        ByteReplacement of[256];
        explicit Table(Entities entities) {
            for (int code = 0; code < 256; ++code) {
                const unsigned char byte = static_cast<unsigned char>(code);
                std::string text;
                if (const char* entity = entities == Entities::encoded ? entityFor(byte) : nullptr) {
                    text = entity;
                } else if (byte >= 0x80) {
                    appendUtf8(text, windows1252ToUnicode(byte));
                } else if (byte == '\n') {
                    text = "\r\n";
                } else if (!forbiddenInXml(byte)) {
                    text = static_cast<char>(byte);
                }
                of[byte] = ByteReplacement{{}, static_cast<unsigned char>(text.size()), byte == '>' || byte == '\r'};
                std::memcpy(of[byte].bytes, text.data(), text.size());
            }
        }
    };
    static const Table asTheyAre(Entities::asTheyAre), encoded(Entities::encoded);
    return entities == Entities::encoded ? encoded.of : asTheyAre.of;
}

// Bytes 0x80-0xFF, line ends and the control bytes XML forbids need the
// first two steps; most values hold none and are passed on as they are.
bool needsRecoding(std::string_view value) {
    for (char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte < 0x20 && byte != '\t')) return true;
    }
    return false;
}

// Steps 1 and 2 for a value outside CDATA, by the table the CDATA writer
// uses, where ">" is only itself.
std::string toUtf8FileLines(std::string_view value) {
    const ByteReplacement* const table = replacementsFor(Entities::asTheyAre);
    std::string out;
    out.reserve(value.size() + value.size() / 16);
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(value[i]);
        if (byte == '\r') {  // alone or before its LF, a line end
            const ByteReplacement& lineEnd = table[static_cast<unsigned char>('\n')];
            out.append(lineEnd.bytes, lineEnd.size);
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
        } else {
            out.append(table[byte].bytes, table[byte].size);
        }
    }
    return out;
}

bool allowedCharacter(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the reference an XML reader accepts at the "&" at `pos`,
// with the character it stands for in `code`; 0 when there is none.
size_t xmlReferenceAt(std::string_view s, size_t pos, unsigned long& code) {
    static const std::pair<std::string_view, char> named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, character] : named) {
        if (s.substr(pos, name.size()) == name) {
            code = static_cast<unsigned char>(character);
            return name.size();
        }
    }
    if (s.substr(pos, 2) != "&#") return 0;
    size_t i = pos + 2;
    int base = 10;
    if (i < s.size() && s[i] == 'x') {
        base = 16;
        ++i;
    }
    code = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i, ++digits) {
        int digit = hexDigitValue(s[i]);
        if (digit < 0 || digit >= base) break;
        code = code * base + digit;
        if (code > 0x10FFFF) return 0;
    }
    return digits > 0 && i < s.size() && s[i] == ';' && allowedCharacter(code) ? i + 1 - pos : 0;
}

// Whether an HTML reader would take `s` from `pos` on for the rest of a
// reference: a name or number ended by ";" ("nbsp;", "#8594;", "#x2192;").
// The run it scans ends before the next "&", so a title is scanned about
// twice at most, however many "&amp;" it holds.
bool htmlReferenceRestAt(std::string_view s, size_t pos) {
    size_t i = pos;
    bool (*digit)(char) = isAsciiAlnum;
    if (i < s.size() && s[i] == '#') {
        ++i;
        digit = isAsciiDigit;
        if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
            ++i;
            digit = [](char c) { return hexDigitValue(c) >= 0; };
        }
    }
    const size_t first = i;
    while (i < s.size() && digit(s[i])) ++i;
    return i > first && i < s.size() && s[i] == ';';
}

// Whether the reference at `pos`, which XML reads as `code`, reaches
// WordPress in a title as markup: as "<" or ">", or as an "&" that makes
// the text after it a reference. Its "&" is then written "&amp;" once more,
// so that WordPress stores the reference and shows what the page showed.
bool keepsAsMarkup(std::string_view s, size_t pos, size_t referenceLength, unsigned long code) {
    return code == '<' || code == '>' || (code == '&' && htmlReferenceRestAt(s, pos + referenceLength));
}

// Whether the "<" at `pos` opens a tag, an end tag, a comment or a
// declaration, as an HTML reader reads it.
bool opensTag(std::string_view s, size_t pos) {
    if (pos + 1 >= s.size()) return false;
    const char next = s[pos + 1];
    return isAsciiAlpha(next) || next == '/' || next == '!' || next == '?';
}

void escapeMarkup(std::string& out, std::string_view text, bool title) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement;
        switch (text[i]) {
            case '<': replacement = title && opensTag(text, i) ? "&amp;lt;" : "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '&': {
                unsigned long code = 0;
                const size_t length = xmlReferenceAt(text, i, code);
                replacement = length == 0 || (title && keepsAsMarkup(text, i, length, code)) ? "&amp;" : nullptr;
                break;
            }
            default: replacement = nullptr;
        }
        if (!replacement) continue;
        out.append(text.data() + run, i - run);
        out += replacement;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void appendEscaped(std::string& out, std::string_view value, bool title) {
    std::string recoded;
    if (needsRecoding(value)) {
        recoded = toUtf8FileLines(value);
        value = recoded;
    }
    escapeMarkup(out, value, title);
}

}  // namespace

CdataValueWriter::CdataValueWriter(std::string& out, Entities entities, Spill spill)
    : out_(out), replacements_(replacementsFor(entities)), spill_(std::move(spill)) {}

// The three steps in one pass. A "]]>" is split wherever it appears once the
// value is recoded, also when a dropped control byte stood inside it.
// Each byte is looked up in the table.
void CdataValueWriter::append(std::string_view piece) {
    // Room for a chunk's longest outcome: 8 bytes a byte, and a split needs
    // the two "]" before its ">", so its 13 bytes stretch the bound at most
    // once a chunk (when those two stood in the chunk before).
    constexpr size_t chunkSize = 512;
    char room[8 * chunkSize + 16];
    const ByteReplacement* const table = replacements_;  // kept in a register: `out` may alias members
    const char* p = piece.data();
    const char* const end = p + piece.size();
    if (afterCr_ && p < end) {
        afterCr_ = false;
        if (*p == '\n') ++p;
    }
    while (p < end) {
        const char* const chunkEnd = p + std::min<size_t>(chunkSize, static_cast<size_t>(end - p));
        char* out = room;
        while (p < chunkEnd) {
            const unsigned char byte = static_cast<unsigned char>(*p++);
            const ByteReplacement& replacement = table[byte];
            if (!replacement.special) {
                std::memcpy(out, replacement.bytes, 8);
                out += replacement.size;
            } else if (byte == '>') {
                if (endsWithTwoBrackets(room, out)) {
                    std::memcpy(out, cdataSplit.data(), cdataSplit.size());
                    out += cdataSplit.size();
                }
                *out++ = '>';
            } else {  // CR, alone or before its LF, ends a line as a LF would
                const ByteReplacement& lineEnd = table[static_cast<unsigned char>('\n')];
                std::memcpy(out, lineEnd.bytes, 8);
                out += lineEnd.size;
                if (p == end) {
                    afterCr_ = true;
                } else if (*p == '\n') {
                    ++p;
                }
            }
        }
        out_.append(room, static_cast<size_t>(out - room));
        remember(room, out);
        // Spilled chunk by chunk: one piece may be a whole page.
        constexpr size_t spillSize = 1 << 16;
        if (spill_ && out_.size() >= spillSize) spill_(out_);
    }
}

void CdataValueWriter::remember(const char* room, const char* out) {
    const size_t inRoom = static_cast<size_t>(out - room);
    if (inRoom >= 2) {
        last_[0] = out[-2];
        last_[1] = out[-1];
    } else if (inRoom == 1) {
        last_[0] = last_[1];
        last_[1] = out[-1];
    }
    written_ += inRoom;
}

// Whether the value written so far, the last of it in room[0, out), ends
// with "]]".
bool CdataValueWriter::endsWithTwoBrackets(const char* room, const char* out) const {
    const size_t inRoom = static_cast<size_t>(out - room);
    if (written_ + inRoom < 2) return false;
    const char last = inRoom >= 1 ? out[-1] : last_[1];
    const char before = inRoom >= 2 ? out[-2] : inRoom == 1 ? last_[1] : last_[0];
    return before == ']' && last == ']';
}

void appendXmlText(std::string& out, std::string_view value) { appendEscaped(out, value, false); }

void appendTitleText(std::string& out, std::string_view value) { appendEscaped(out, value, true); }

std::string readBackXmlText(std::string_view written) {
    std::string text;
    text.reserve(written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        // The stretch up to the next reference or line end as it stands.
        size_t next = i;
        while (next < written.size() && written[next] != '&' && written[next] != '\r') ++next;
        text.append(written.data() + i, next - i);
        i = next;
        if (i == written.size()) break;
        if (written[i] == '\r') continue;  // only ever before its LF
        const size_t end = written.find(';', i);
        const std::string_view name = written.substr(i + 1, end - i - 1);
        i = end;
        static const std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [reference, character] : named) {
            if (name == reference) text += character, known = true;
        }
        if (known) continue;
        const bool hex = name.size() > 1 && name[1] == 'x';
        char32_t code = 0;
        for (size_t k = hex ? 2 : 1; k < name.size(); ++k) {
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(hexDigitValue(name[k]));
        }
        appendUtf8(text, code);
    }
    return text;
}

std::string readBackCdata(std::string_view written) {
    std::string text;
    text.reserve(written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\r') continue;  // only ever before its LF
        // The value holds no "]]>" but where it was split.
        if (written[i] == ']' && written.substr(i, cdataSplit.size()) == cdataSplit) {
            i += cdataSplit.size() - 1;
            continue;
        }
        text += written[i];
    }
    return text;
}

void appendUtf8NameCdata(std::string& out, std::string_view name) {
    // A line end or "]]>" never spans a non-ASCII character: each ASCII run
    // is a value of its own.
    size_t start = 0;
    while (start < name.size()) {
        const bool ascii = static_cast<unsigned char>(name[start]) < 0x80;
        size_t end = start;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) < 0x80) == ascii) ++end;
        if (ascii) {
            CdataValueWriter(out, Entities::asTheyAre).append(name.substr(start, end - start));
        } else {
            out.append(name.substr(start, end - start));
        }
        start = end;
    }
}
