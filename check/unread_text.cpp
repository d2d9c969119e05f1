#include "check/unread_text.h"

#include <algorithm>

#include "chars/ascii.h"
#include "check/page_encoding.h"
#include "extract/category_scan.h"
#include "extract/page_loader.h"
#include "extract/summary_fields.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"

std::string unreadText(std::string_view text) {
    // A page saved as UTF-16 stops at its second or third byte: the rest,
    // its zero bytes left out, is its markup.
    if (looksLikeUtf16(text)) {
        std::string page;
        page.reserve(text.size() / 2);
        for (char c : text) {
            if (c != '\0') page += c;
        }
        return page;
    }
    const size_t first = text.find_first_not_of('\0');
    if (first == std::string_view::npos) return std::string();
    std::string page(text.substr(first, text.find_last_not_of('\0') - first + 1));
    std::replace(page.begin(), page.end(), '\0', ' ');
    return page;
}

bool holdsUnreadText(std::string_view dropped) {
    for (char c : dropped) {
        if (c != '\0' && !isCSpace(c)) return true;
    }
    return false;
}

std::vector<std::string> unreadBlockTitles(std::string_view text) {
    const ParsedPage parsed(unreadText(text));
    std::vector<ElementIterator> blocks;
    findEveryArticleBlock(parsed, blocks);
    std::vector<std::string> titles;
    for (const ElementIterator& block : blocks) titles.push_back(readTitle(block));
    return titles;
}

std::string wholeText(const NativePath& native) {
    try {
        std::string afterZero;
        std::string text = loadNativePage(native, &afterZero);
        if (!afterZero.empty()) text.append(1, '\0').append(afterZero);
        return text;
    } catch (const Failure&) {
        return std::string();
    }
}

void noteTextNotRead(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title) {
    addFinding(made, to, FindingKind::textNotRead, file, title,
               "la página tiene texto tras un byte cero (o está guardada en UTF-16): el conversor no lee nada después");
}
