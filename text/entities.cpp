#include "text/entities.h"

#include <array>
#include <string_view>

namespace {

// The reference of each replaced byte, empty for every other byte.
const std::array<std::string_view, 256> references = [] {
    std::array<std::string_view, 256> table{};
    table[0xE1] = "&aacute;";
    table[0xE9] = "&eacute;";
    table[0xED] = "&iacute;";
    table[0xF3] = "&oacute;";
    table[0xFA] = "&uacute;";
    table[0xFC] = "&uuml;";
    table[0xF1] = "&ntilde;";
    table[0xE7] = "&ccedil;";
    table[0xA1] = "&iexcl;";
    return table;
}();

const std::string_view& referenceFor(char c) { return references[static_cast<unsigned char>(c)]; }

}  // namespace

std::string encodeEntities(std::string text) {
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && referenceFor(text[i]).empty()) ++i;
    if (i == size) return text;

    std::string result;
    result.reserve(size + size / 8 + 16);
    size_t run = 0;  // start of the bytes not yet copied
    for (; i < size; ++i) {
        const std::string_view& reference = referenceFor(text[i]);
        if (reference.empty()) continue;
        result.append(text, run, i - run);
        result.append(reference.data(), reference.size());
        run = i + 1;
    }
    result.append(text, run, std::string::npos);
    return result;
}
