/*
 * Predicts what WordPress's importer will do to exported values, so problems can be reported
 * before import. It covers PHP trimming and falsiness for titles and content, a byte key that
 * matches MariaDB's title comparison, a term name as stored and as shown, a comment author
 * address's stored length, and whether a post's INSERT fits the packet limit. Most functions are
 * independent checks on one string. LinkTagCounter keeps its last two bytes between calls, so it
 * needs pieces in text order. escapedSqlBytes and sqlEscapesInWritten supply postFitsInPacket's
 * byte counts.
 */
#include "export/wordpress_rules.h"

#include <algorithm>
#include <cstdint>

#include "chars/ascii.h"
#include "chars/windows1252.h"
#include "export/collation_weights.h"
#include "export/wordpress_filters.h"

namespace {

// PHP trim()'s default set.
bool phpTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0' || c == '\x0B'; }

}  // namespace

// The result is a view into the caller's characters, so those characters must outlive it. A value
// made only of trimmed bytes gives an empty view.
std::string_view wordpress::phpTrim(std::string_view value) {
    while (!value.empty() && phpTrimmed(value.front())) value.remove_prefix(1);
    while (!value.empty() && phpTrimmed(value.back())) value.remove_suffix(1);
    return value;
}

std::string trimmedAsWordPress(std::string_view value) { return std::string(wordpress::phpTrim(value)); }

bool emptyToPhp(std::string_view value) { return value.empty() || value == "0"; }

// The title is trimmed before the falsiness test, so " 0 " becomes "0" and counts as empty.
bool titleEmptyToWordPress(std::string_view title) { return emptyToPhp(wordpress::phpTrim(title)); }

bool contentEmptyToWordPress(std::string_view contentOrExcerpt) { return emptyToPhp(contentOrExcerpt); }

std::string titleCollationKey(std::string_view utf8title) {
    // Units are told apart by their first byte, so a weight never equals a
    // character copied as it stands: 0x01 + a weight's two bytes, 0x02 + a
    // surrogate's UTF-8 bytes (three), 0x03 + a byte that starts no
    // character.
    const std::string title(utf8title);
    std::string key;
    // meaningful only moves past weights that are not spaceWeight, so a space inside the title is
    // kept once a later unit moves it on. For "a b " the inner space's weight stays and the last
    // one is dropped by the resize below.
    size_t meaningful = 0;  // the key's length without its trailing space weights
    for (size_t i = 0; i < title.size();) {
        char32_t c = 0;
        // A return of 0 means no valid sequence starts at i. That byte is copied after 0x03 and
        // the loop steps by one byte.
        const size_t length = decodeUtf8(title, i, c);
        if (length == 0) {
            key += '\x03';
            key += title[i++];
            meaningful = key.size();
            continue;
        }
        uint16_t weights[mostCollationWeights];
        // An ignorable character gives a count of 0 and adds nothing, leaving meaningful where it
        // was. SIZE_MAX marks a character with no weights, whose bytes are copied after 0x02.
        const size_t count = collationWeights(c, weights);
        if (count != SIZE_MAX) {
            for (size_t w = 0; w < count; ++w) {
                key += '\x01';
                key += static_cast<char>(weights[w] >> 8);
                key += static_cast<char>(weights[w] & 0xFF);
                if (weights[w] != spaceWeight) meaningful = key.size();
            }
        } else {
            key += '\x02';
            key.append(title, i, length);
            meaningful = key.size();
        }
        i += length;
    }
    key.resize(meaningful);
    return key;
}

std::string termNameAsStored(std::string_view name) {
    return wordpress::specialChars(wordpress::filteredKses(wordpress::sanitizedTextField(std::string(name))), false);
}

bool termNameArrivesAsWritten(std::string_view name, bool html, std::string& arrives) {
    bool unknownReference = false;
    // arrives is always set, even when the function returns false.
    arrives = wordpress::shownHtml(termNameAsStored(name), unknownReference);
    if (html) {
        // Both sides shown alike: markup as nothing, a reference neither
        // knows as its text.
        bool unknownWritten = false;
        // The written name loses its tags and is rendered the same way, so a reference neither
        // side knows is compared as text on both sides.
        const std::string shown = wordpress::shownHtml(wordpress::strippedTags(std::string(name)), unknownWritten);
        return wordpress::displayed(arrives) == wordpress::displayed(shown);
    }
    // In plain text mode, a reference left as text means the name cannot match what was written.
    return !unknownReference && wordpress::displayed(arrives) == wordpress::displayed(name);
}

size_t utf8Characters(std::string_view utf8) {
    // Most values are ASCII: a character a byte.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return utf8.size();
    }
    const std::string text(utf8);
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        char32_t c = 0;
        const size_t length = decodeUtf8(text, i, c);
        // An invalid byte counts as one character and advances one byte, so the loop always ends.
        i += length == 0 ? 1 : length;
    }
    return characters;
}

size_t escapedSqlBytes(std::string_view value) {
    size_t bytes = value.size();
    for (char c : value) {
        // Each of these seven bytes gains a backslash, one byte more: "it's" takes 5 bytes.
        if (c == '\0' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '\\' || c == '\x1A') ++bytes;
    }
    return bytes;
}

uint64_t sqlEscapesInWritten(std::string_view written) {
    // Compares the compiler runs many bytes at a time: a body may be long.
    uint64_t escapes = 0;
    // The comparison adds 0 or 1 without a branch. CR, NUL and Ctrl-Z are left out because, as
    // read back, the value holds none.
    for (char c : written) escapes += c == '\n' || c == '"' || c == '\'' || c == '\\';
    return escapes;
}

bool postFitsInPacket(uint64_t contentBytes, uint64_t contentEscapes, std::string_view title) {
    // The statement's other columns (dates, names, status…): well under
    // 1 KiB for the posts the export writes.
    constexpr uint64_t otherColumns = 1024;
    // For example, 16,000,000 content bytes, 700,000 escapes, a 20-byte title and 1024 total
    // 16,701,044, under 16,777,216, so the post fits.
    return contentBytes + contentEscapes + escapedSqlBytes(title) + otherColumns <= wordpress::mariaDbMaxAllowedPacket;
}

std::string unslashed(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
        } else if (i + 1 < value.size()) {
            ++i;
            out += value[i] == '0' ? '\0' : value[i];
        }
    }
    return out;
}

bool holdsMarkup(std::string_view title) {
    for (size_t at = title.find('<'); at != std::string_view::npos; at = title.find('<', at + 1)) {
        // A "<" followed by a space or digit, or ending the title, is not markup: "a < b" and "x<"
        // give false.
        if (at + 1 < title.size() && (isAsciiAlpha(title[at + 1]) || title[at + 1] == '/' || title[at + 1] == '!' ||
                                      title[at + 1] == '?')) {
            return true;
        }
    }
    return false;
}

size_t storedAuthorUrlLength(std::string_view url) {
    const std::string_view kept = wordpress::phpTrim(url);
    if (kept.empty()) return 0;
    size_t length = utf8Characters(kept);
    const size_t colon = kept.find(':');
    // A colon after a slash, as in "a/b:c", is not taken as a scheme.
    const bool scheme = colon != std::string_view::npos && kept.substr(0, colon).find('/') == std::string_view::npos;
    if (!scheme && kept[0] != '/' && kept[0] != '#' && kept[0] != '?') length += 7;  // "http://"
    // For "example.com/?a=1&b=2": 20 characters, plus 7 because there is no scheme, plus 4 for the
    // "&", gives 31.
    for (char c : kept) length += c == '&' ? 4 : 0;                                   // "&amp;"
    return length;
}

void LinkTagCounter::add(std::string_view piece) {
    // A tag split between pieces, from the two bytes the last one ended with.
    for (size_t i = 0; i < piece.size() && i < 2; ++i) {
        const char before = i == 0 ? last[0] : last[1];
        const char a = i == 0 ? last[1] : piece[0];
        if (before == '<' && (a == 'a' || a == 'A') && isCSpace(piece[i])) ++links;
    }
    for (size_t at = piece.find('<'); at != std::string_view::npos; at = piece.find('<', at + 1)) {
        // Only tags whose three bytes lie wholly in this piece are counted here, so none is
        // counted twice with the loop above.
        if (at + 2 < piece.size() && (piece[at + 1] == 'a' || piece[at + 1] == 'A') && isCSpace(piece[at + 2])) ++links;
    }
    // A one-byte piece shifts the kept pair, and an empty piece leaves it as it was.
    if (piece.size() >= 2) {
        last[0] = piece[piece.size() - 2];
        last[1] = piece.back();
    } else if (piece.size() == 1) {
        last[0] = last[1];
        last[1] = piece[0];
    }
}

std::string wordpress::slugAsCut(const std::string& nicename) {
    // The cut is by bytes, which equals characters for an ASCII nicename. If byte 200 is "-", the
    // hyphen is removed after the cut.
    std::string slug = nicename.substr(0, mostTermNameCharacters);
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}
