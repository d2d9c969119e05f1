// The export's rebuild of HTML, the character conversion and the export output step over an
// arbitrary page: the values must always make well-formed UTF-8 XML.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/output_step.h"
#include "export/upload_links.h"
#include "export/upload_references.h"
#include "parser/queries.h"
#include "text/entities.h"

namespace {

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        if (extra == 9 || i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// An XML reader sees "<![CDATA[" value "]]>" as sections; each "]]>" must be
// followed by a new section or end the value.
void checkCdata(const std::string& value) {
    std::string wrapped = value + "]]>";
    for (size_t at = wrapped.find("]]>"); at != std::string::npos; at = wrapped.find("]]>", at + 1)) {
        if (at + 3 == wrapped.size()) return;
        if (wrapped.compare(at + 3, 9, "<![CDATA[") != 0) std::abort();
    }
}

void checkOutside(const std::string& value) {
    if (value.find('<') != std::string::npos || value.find('>') != std::string::npos) std::abort();
}

// Line ends come as CR LF, the file's own. A title is written outside
// CDATA too.
void checkValue(const std::string& raw) {
    enum Kind { cdataKind, textKind, titleKind };
    for (Kind kind : {cdataKind, textKind, titleKind}) {
        const bool cdata = kind == cdataKind;
        std::string value;
        if (cdata) {
            CdataValueWriter(value, Entities::asTheyAre).append(raw);
        } else if (kind == textKind) {
            appendXmlText(value, raw);
        } else {
            appendTitleText(value, raw);
        }
        if (!validUtf8(value)) std::abort();
        for (size_t i = 0; i < value.size(); ++i) {
            unsigned char b = static_cast<unsigned char>(value[i]);
            if (b == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
            if ((b < 0x20 && b != '\t' && b != '\n') || b == '\r') std::abort();
        }
        if (cdata) checkCdata(value); else checkOutside(value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    checkValue(text);
    checkValue(encodeEntities(text));

    size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    ParsedPage page(text);
    const ElementIterator first = pageTop(page).firstChild();
    UploadLinks links;
    std::string html;
    rebuildHtmlInto(first, html, &links);
    // A re-pointed image writes each '"' of its class as "&quot;".
    if (html.size() > 6 * text.size() + 1024) std::abort();

    // Every reference into upload views its own tag's text.
    std::vector<UploadReference> references;
    for (NodeIndex at = 1; at < page.size(); ++at) {
        const ElementIterator node{&page, at};
        references.clear();
        uploadReferencesOf(node, references);
        const std::string_view tag = node.text();
        for (const UploadReference& reference : references) {
            if (reference.written.data() < tag.data() ||
                reference.written.data() + reference.written.size() > tag.data() + tag.size()) {
                std::abort();
            }
            if (reference.address.size() > reference.written.size()) std::abort();
        }
    }
    checkValue(encodeEntities(html));

    // Streamed node by node with its entities encoded on the way, the body
    // must come out as the whole value encoded first does.
    std::string streamed, expected;
    CdataValueWriter writer(streamed, Entities::encoded);
    rebuildHtmlInto(first, writer, &links);
    CdataValueWriter(expected, Entities::asTheyAre).append(encodeEntities(html));
    if (streamed != expected) std::abort();
    return 0;
}
