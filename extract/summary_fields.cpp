#include "extract/summary_fields.h"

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

private:
    const std::string& text_;
    size_t pos_;
};

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The first child's text when that child is a text node, else false.
bool firstChildText(const ElementIterator& element, std::string& text) {
    ElementIterator child = firstChildOf(element);
    if (!child.valid() || child.isTag()) return false;
    text = child.text();
    return true;
}

}  // namespace

int32_t readNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string readLink(ElementIterator block) {
    if (!followPath("h2/a", block)) return std::string();
    std::pair<bool, std::string> href = attribute(block, "href");
    if (!href.first || href.second.compare(0, 3, "../") != 0) return std::string();
    return href.second.substr(3);
}

std::string readTitle(ElementIterator block) {
    std::string title;
    if (followPath("h2/a", block)) firstChildText(block, title);
    return title;
}

std::string readTags(ElementIterator block) {
    std::string tags;
    if (!findElement("p", "class=tags", block) || !findChild("a", "", block)) return tags;
    do {
        std::string tag;
        if (firstChildText(block, tag)) {
            if (!tags.empty()) tags += ',';
            tags += tag;
        }
    } while (findNextSibling("a", "", block));
    return tags;
}

bool readDate(PostDate& date, ElementIterator block) {
    std::string line;
    if (!findElement("div", "class=infoadicional", block) || !firstChildText(block, line)) return false;

    size_t comma = line.find(',');
    PieceCutter cutter(line, comma == std::string::npos ? line.size() : comma + 2);
    std::string day = cutter.next(' ');
    cutter.next(' ');
    std::string month = cutter.next(' ');
    cutter.next(' ');
    std::string year = cutter.next(' ');
    std::string hour = cutter.next(':');
    std::string minute = cutter.next(' ');

    date.day = readNumber(day);
    for (int i = 0; i < 12; ++i) {
        if (month == monthNames[i]) date.month = i + 1;
    }
    date.year = readNumber(year);
    date.hour = readNumber(hour);
    date.minute = readNumber(minute);
    return true;
}
