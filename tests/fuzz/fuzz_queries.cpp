// The document queries and the summary readers over an arbitrary page.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parser/queries.h"
#include "extract/summary_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    ParsedPage page(text);
    ElementIterator block = pageTop(page);
    if (findElement("div", "class=articulo", block)) {
        int blocks = 0;
        do {
            readLink(block);
            readTitle(block);
            readTags(block);
            PostDate date;
            readDate(date, block);
        } while (findNextSibling("div", "class=articulo", block) && ++blocks < 1000);
    }
    for (const char* tag : {"a", "p", "div", "h2", ""}) {
        ElementIterator it = pageTop(page);
        findElement(tag, "", it);
        ElementIterator child = it;
        findChild(tag, "class", child);
        followPath("h2/a", it);
        followPath("/", it);
    }
    return 0;
}
