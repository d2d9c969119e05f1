// The direct attribute lookup against the reference table, and selectors,
// from arbitrary tag text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parser/attribute_table_reference.h"
#include "parser/attributes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    AttributeTable table = buildAttributeTable(text);
    for (const auto& [name, value] : table) {
        if (name.size() + value.size() > text.size()) std::abort();
        // The direct lookup must answer what the table holds.
        std::string_view found;
        if (!findAttribute(text, name, found) || found != value) std::abort();
    }
    for (const char* name : {"class", "href", "src", ""}) {
        std::string_view found;
        if (findAttribute(text, name, found) != (table.count(name) == 1)) std::abort();
    }

    std::string name, value;
    splitSelector(text, name, value);
    std::string_view nameView, valueView;
    splitSelector(std::string_view(text), nameView, valueView);
    if (nameView != name || valueView != value) std::abort();
    if (trimQuoted(trimQuoted(text)).size() > text.size()) std::abort();

    // Every token takes something off the rest until a token comes out empty.
    std::string rest = text;
    for (;;) {
        size_t before = rest.size();
        std::string token = nextAttributeToken(rest);
        if (token.empty()) break;
        if (rest.size() >= before) std::abort();
    }
    return 0;
}
