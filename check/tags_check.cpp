#include "check/tags_check.h"

#include "chars/ascii.h"
#include "check/shown_text.h"
#include "export/upload_references.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"

namespace {

// The pieces a tag read with commas in it arrives as, each quoted.
std::string piecesOf(const std::string& tag) {
    std::vector<std::string> read;
    appendTagsOfLinkText(tag, read);
    std::string pieces;
    for (const std::string& piece : read) {
        if (!onlyBlankBytes(piece)) pieces += (pieces.empty() ? "\"" : ", \"") + pageTextInUtf8(piece) + "\"";
    }
    return pieces;
}

std::string_view trimmedBlank(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    return text;
}

// Whether a piece of the paragraph's own text names something: a letter
// or digit, in ASCII or Latin-1, written as it stands or as a reference.
// Any other reference (&nbsp;, &middot;, &mdash;) separates.
bool namesSomething(std::string_view piece) {
    const std::string text = decodedAttributeValue(piece);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&') {
            size_t end = at + 1;
            while (end < text.size() && isAsciiAlnum(text[end])) ++end;
            if (end < text.size() && text[end] == ';') {
                at = end;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (isAsciiAlnum(text[at]) || (c >= 0xC0 && c != 0xD7 && c != 0xF7)) return true;
    }
    return false;
}

// The tags the paragraph shows outside its links, which no reader takes:
// its own text but for a label before the first link ("Etiquetas:"),
// split at commas, each piece that names something quoted.
std::string tagsOutsideLinks(const ElementIterator& paragraph) {
    const ParsedPage& page = *paragraph.page;
    std::string before, after;
    bool linkSeen = false;
    for (NodeIndex at = paragraph.index + 1; at < page.node(paragraph.index).subtreeEnd; ++at) {
        const PageNode& node = page.node(at);
        if (node.kind == NodeKind::tag && equalsIgnoringAsciiCase(page.tagNameOf(at), "a")) {
            linkSeen = true;
            after += ',';
            at = node.subtreeEnd - 1;
        } else if (node.kind == NodeKind::text) {
            (linkSeen ? after : before) += page.textOf(at);
        }
    }
    const size_t label = before.rfind(':');
    const std::string own = (label == std::string::npos ? before : before.substr(label + 1)) + "," + after;
    std::string pieces;
    size_t start = 0;
    for (size_t comma; start <= own.size(); start = comma + 1) {
        comma = own.find(',', start);
        if (comma == std::string::npos) comma = own.size();
        const std::string_view piece = std::string_view(own).substr(start, comma - start);
        if (namesSomething(piece)) {
            pieces += (pieces.empty() ? "\"" : ", \"") + pageTextInUtf8(std::string(trimmedBlank(piece))) + "\"";
        }
    }
    return pieces;
}

}  // namespace

void noteTagsLine(ReportBeingMade& made, FindingList at, const std::string& file, TitleSource title,
                  const TagsLine& line) {
    // Blocks without tags of their own take the next paragraph on, many of
    // them the same one: it is looked at once, for the first of them, so
    // that the check stays linear in the page.
    if (!line.paragraph.valid()) return;
    const std::pair<FindingList, NodeIndex> paragraph{at, line.paragraph.index};
    if (made.tagsParagraphSeen == paragraph) return;
    made.tagsParagraphSeen = paragraph;
    const auto add = [&](const std::string& detail) {
        addFinding(made, at, FindingKind::tagsLost, file, title, detail);
    };
    ElementIterator link = line.paragraph;
    if (!findChild("a", "", link)) {
        const std::string shown = textWithin(line.paragraph);
        if (!onlyBlankBytes(shown)) {
            add("el párrafo de etiquetas no tiene enlaces, y solo se lee el texto de sus enlaces: no llega ninguna "
                "etiqueta de \"" + pageTextInUtf8(shown) + "\"");
        }
        return;
    }
    const std::string outside = tagsOutsideLinks(line.paragraph);
    if (!outside.empty()) {
        add("el párrafo de etiquetas muestra fuera de sus enlaces " + outside +
            ", y solo se lee el texto de sus enlaces: no llega");
    }
    // Each link as readTags takes it: its first child, when that is not a
    // tag, is the tag's name; the link's text is what the page shows.
    do {
        const std::string shown = textWithin(link);
        const ElementIterator first = link.firstChild();
        if (!first.valid()) continue;
        const std::string quoted = "\"" + pageTextInUtf8(shown) + "\"";
        if (first.isTag()) {
            if (!onlyBlankBytes(shown)) {
                add("el enlace de la etiqueta " + quoted + " empieza por <" +
                    pageTextInUtf8(std::string(first.tagName())) +
                    ">, y solo se lee un texto que vaya primero: la etiqueta no llega");
            }
            continue;
        }
        const std::string read(first.text());
        if (first.isComment()) {
            if (!onlyBlankBytes(shown)) {
                add("el enlace de la etiqueta " + quoted +
                    " empieza por un comentario HTML, que se lee como su nombre: WordPress recibe una etiqueta sin "
                    "nombre");
            }
            continue;
        }
        if (read != shown && !onlyBlankBytes(shown)) {
            const std::string arrives =
                onlyBlankBytes(read) ? std::string("ninguna etiqueta") : "\"" + pageTextInUtf8(read) + "\"";
            add("en el enlace de la etiqueta " + quoted +
                " el texto sigue tras una etiqueta HTML, y solo se lee hasta ella: llega " + arrives);
        } else if (read.find(',') != std::string::npos) {
            add("la etiqueta " + quoted + " tiene una coma, que la parte: llegan " + piecesOf(read));
        }
    } while (findNextSibling("a", "", link));
}
