#include "extract/summary_fields.h"

#include <utility>

#include "chars/ascii.h"
#include "extract/page_markup.h"

namespace {

const char* const monthNames[12] = {
    "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre",
};

// Cuts the date line into pieces at byte positions. A piece whose closing
// separator is missing runs to the end of the text; the pieces after it are
// empty.
class PieceCutter {
public:
    PieceCutter(const std::string& text, size_t start) : text_(text), pos_(start) {}

    std::string next(char separator) {
        if (pos_ >= text_.size()) {
            pos_ = std::string::npos;
            return std::string();
        }
        size_t end = text_.find(separator, pos_);
        std::string piece = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? std::string::npos : end + 1;
        return piece;
    }

    // Where the next piece starts; npos once the text has run out.
    size_t position() const { return pos_ < text_.size() ? pos_ : std::string::npos; }

private:
    const std::string& text_;
    size_t pos_;
};

// The first `marked` element from the block on into `at`, the search
// running on past the block's end into whatever follows it, as findElement
// does; `fromLaterBlock` tells when it went that far.
bool findFromBlock(const MarkedElement& marked, ElementIterator& at, bool& fromLaterBlock) {
    const ElementIterator block = at;
    if (!findElement(marked.tag, marked.selector, at)) return false;
    fromLaterBlock = !liesWithin(at, block);
    return true;
}

// The first child's text when that child is a text node, else false.
bool firstChildText(const ElementIterator& element, std::string& text) {
    ElementIterator child = element.firstChild();
    if (!child.valid() || child.isTag()) return false;
    text = child.text();
    return true;
}

// The link's text nodes joined, its markup and HTML comments left out, as
// a browser lays them out on one line: a <br> between two of them is a
// space, none at either end.
std::string titleText(const ElementIterator& link) {
    std::string text;
    size_t breaks = 0;  // since the last text
    const ParsedPage& page = *link.page;
    for (NodeIndex at = link.index + 1; at < page.node(link.index).subtreeEnd; ++at) {
        const NodeKind kind = page.node(at).kind;
        if (kind == NodeKind::text) {
            if (!text.empty()) text.append(breaks, ' ');
            breaks = 0;
            text += page.textOf(at);
        } else if (kind == NodeKind::tag && equalsIgnoringAsciiCase(page.tagNameOf(at), "br")) {
            ++breaks;
        }
    }
    return text;
}

}  // namespace

std::string readLink(ElementIterator block, LinkGap& gap) {
    gap = LinkGap::noHeadingLink;
    if (!followPath("h2/a", block)) return std::string();
    std::string_view href;
    gap = LinkGap::noHref;
    if (!attributeView(block, "href", href)) return std::string();
    gap = LinkGap::notRelative;
    if (href.substr(0, 3) != "../") return std::string();
    gap = href.size() == 3 ? LinkGap::bareParent : LinkGap::none;
    return std::string(href.substr(3));
}

std::string readTitle(ElementIterator block) {
    TitleGap gap;
    return readTitle(block, gap);
}

std::string readTitle(ElementIterator block, TitleGap& gap) {
    gap = TitleGap::noHeadingLink;
    if (!followPath("h2/a", block)) return std::string();
    // The link's whole text, markup inside it (bold, an image) left out.
    std::string title = titleText(block);
    gap = title.empty() ? TitleGap::noText : TitleGap::none;
    return title;
}

void appendTagsOfLinkText(std::string_view text, std::vector<std::string>& tags) {
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        tags.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

std::vector<std::string> readTags(ElementIterator block, TagsLine& line) {
    std::vector<std::string> tags;
    line = TagsLine{};
    if (!findFromBlock(tagsParagraph, block, line.fromLaterBlock)) return tags;
    line.paragraph = block;
    if (!findChild("a", "", block)) return tags;
    std::string text;
    do {
        if (firstChildText(block, text)) appendTagsOfLinkText(text, tags);
    } while (findNextSibling("a", "", block));
    return tags;
}

bool readDate(PostDate& date, ElementIterator block, DateLine& seen) {
    std::string line;
    seen = DateLine{};
    if (!findFromBlock(dateBlock, block, seen.fromLaterBlock)) return false;
    seen.block = block;
    if (!firstChildText(block, line)) {
        seen.gap = block.firstChild().valid() ? DateGap::notText : DateGap::empty;
        return false;
    }

    size_t comma = line.find(',');
    PieceCutter cutter(line, comma == std::string::npos ? line.size() : comma + 2);
    std::string day = cutter.next(' ');
    cutter.next(' ');
    std::string month = cutter.next(' ');
    cutter.next(' ');
    std::string year = cutter.next(' ');
    std::string hour = cutter.next(':');
    const size_t minuteAt = cutter.position();
    std::string minute = cutter.next(' ');

    date.day = readNumber(day);
    // "marzo" and "MARZO" are March too.
    bool monthNamed = false;
    for (int i = 0; i < 12; ++i) {
        if (equalsIgnoringAsciiCase(month, monthNames[i])) {
            date.month = i + 1;
            monthNamed = true;
        }
    }
    seen.gap = comma == std::string::npos ? DateGap::noComma
               : !readsDigits(day)        ? DateGap::dayDigits
               : !monthNamed              ? DateGap::unknownMonth
               : !readsDigits(year)       ? DateGap::yearDigits
               : !readsDigits(hour)       ? DateGap::hourDigits
               : !readsDigits(minute)     ? DateGap::minuteDigits
                                          : DateGap::none;
    seen.month = std::move(month);
    seen.spelling.yearDigits = static_cast<int>(digitCount(year));
    if (minuteAt != std::string::npos) {
        const size_t afterDigits = minuteAt + digitsStart(minute) + digitCount(minute);
        seen.spelling.meridiem = meridiemAt(std::string_view(line).substr(afterDigits));
    }
    date.year = readNumber(year);
    date.hour = readNumber(hour);
    date.minute = readNumber(minute);
    return true;
}
