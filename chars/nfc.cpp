#include "chars/nfc.h"

#include <algorithm>
#include <array>
#include <vector>

#include "chars/nfc_tables.h"
#include "chars/windows1252.h"

namespace {

// Hangul syllables decompose and compose by arithmetic.
constexpr char32_t hangulFirst = 0xAC00, leadFirst = 0x1100, vowelFirst = 0x1161, trailBase = 0x11A7;
constexpr char32_t leadCount = 19, vowelCount = 21, trailCount = 28;
constexpr char32_t syllableCount = leadCount * vowelCount * trailCount;

bool isSyllable(char32_t c) { return c >= hangulFirst && c < hangulFirst + syllableCount; }

unsigned char combiningClassOf(char32_t c) {
    if (c < 0x300) return 0;
    const CombiningClass* end = combiningClasses + combiningClassCount;
    const CombiningClass* found = std::lower_bound(
        combiningClasses, end, c, [](const CombiningClass& entry, char32_t key) { return entry.codePoint < key; });
    return found != end && found->codePoint == c ? found->combiningClass : 0;
}

void appendDecomposed(std::vector<char32_t>& out, char32_t c) {
    if (isSyllable(c)) {
        const char32_t index = c - hangulFirst;
        out.push_back(leadFirst + index / (vowelCount * trailCount));
        out.push_back(vowelFirst + index % (vowelCount * trailCount) / trailCount);
        if (index % trailCount != 0) out.push_back(trailBase + index % trailCount);
        return;
    }
    const Decomposition* end = decompositions + decompositionCount;
    if (c < decompositions[0].codePoint) {
        out.push_back(c);
        return;
    }
    const Decomposition* found = std::lower_bound(
        decompositions, end, c, [](const Decomposition& entry, char32_t key) { return entry.codePoint < key; });
    if (found == end || found->codePoint != c) {
        out.push_back(c);
        return;
    }
    out.insert(out.end(), decompositionPieces + found->offset, decompositionPieces + found->offset + found->length);
}

// Puts each run of combining marks in the order of their classes, keeping
// the order of equal ones. A short run is sorted in place; a long one (a
// hostile name) by counting, so the time stays linear.
void orderMarks(std::vector<char32_t>& text, std::vector<unsigned char>& classes) {
    constexpr size_t shortRun = 32;
    std::vector<char32_t> sorted;
    size_t i = 0;
    while (i < text.size()) {
        if (classes[i] == 0) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && classes[end] != 0) ++end;
        if (end - i <= shortRun) {
            for (size_t j = i + 1; j < end; ++j) {
                for (size_t k = j; k > i && classes[k - 1] > classes[k]; --k) {
                    std::swap(classes[k - 1], classes[k]);
                    std::swap(text[k - 1], text[k]);
                }
            }
        } else {
            std::array<size_t, 257> start{};
            for (size_t j = i; j < end; ++j) ++start[classes[j] + 1u];
            for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
            sorted.assign(end - i, 0);
            std::vector<unsigned char> sortedClasses(end - i);
            for (size_t j = i; j < end; ++j) {
                const size_t at = start[classes[j]]++;
                sorted[at] = text[j];
                sortedClasses[at] = classes[j];
            }
            std::copy(sorted.begin(), sorted.end(), text.begin() + static_cast<std::ptrdiff_t>(i));
            std::copy(sortedClasses.begin(), sortedClasses.end(), classes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        i = end;
    }
}

// The primary composite of a pair, or 0.
char32_t composed(char32_t first, char32_t second) {
    if (first >= leadFirst && first < leadFirst + leadCount && second >= vowelFirst &&
        second < vowelFirst + vowelCount) {
        return hangulFirst + ((first - leadFirst) * vowelCount + (second - vowelFirst)) * trailCount;
    }
    if (isSyllable(first) && (first - hangulFirst) % trailCount == 0 && second > trailBase &&
        second < trailBase + trailCount) {
        return first + (second - trailBase);
    }
    const Composition* end = compositions + compositionCount;
    const Composition* found = std::lower_bound(compositions, end, std::make_pair(first, second),
                                                [](const Composition& entry, const std::pair<char32_t, char32_t>& key) {
                                                    return entry.first < key.first ||
                                                           (entry.first == key.first && entry.second < key.second);
                                                });
    return found != end && found->first == first && found->second == second ? found->composite : 0;
}

}  // namespace

bool composeUtf8(const std::string& utf8, std::string& out) {
    // Most names are ASCII, composed as they stand.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out = utf8;
        return true;
    }
    std::vector<char32_t> text;
    text.reserve(utf8.size());
    bool plain = true;  // ASCII only: already composed
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t c;
        const size_t length = decodeUtf8(utf8, pos, c);
        if (length == 0 || (c >= 0xD800 && c <= 0xDFFF)) return false;
        pos += length;
        plain = plain && c < 0x80;
        appendDecomposed(text, c);
    }
    if (plain) {
        out = utf8;
        return true;
    }
    std::vector<unsigned char> classes(text.size());
    for (size_t i = 0; i < text.size(); ++i) classes[i] = combiningClassOf(text[i]);
    orderMarks(text, classes);

    // Each character joins the last starter when nothing between them
    // blocks it: no starter, and no mark of its own class or higher.
    std::vector<char32_t> result;
    result.reserve(text.size());
    size_t starter = 0;
    bool haveStarter = false;
    unsigned char lastClass = 0;  // of the last character kept after the starter
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const unsigned char cls = classes[i];
        if (haveStarter) {
            const bool adjacent = result.size() == starter + 1;
            if (adjacent || (lastClass != 0 && lastClass < cls)) {
                if (const char32_t composite = composed(result[starter], c)) {
                    result[starter] = composite;
                    continue;
                }
            }
        }
        if (cls == 0) {
            starter = result.size();
            haveStarter = true;
        }
        lastClass = cls;
        result.push_back(c);
    }
    std::string composedText;
    composedText.reserve(utf8.size());
    for (char32_t c : result) appendUtf8(composedText, c);
    out = std::move(composedText);
    return true;
}

const char* nfcUnicodeVersion() { return unicodeVersionOfNfcTables; }
