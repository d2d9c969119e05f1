#include "check/check_state.h"

#include <algorithm>

#include "chars/ascii.h"
#include "check/page_encoding.h"
#include "check/shown_text.h"
#include "words/messages.h"
#include "extract/category_scan.h"
#include "extract/summary_fields.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/paths.h"

std::string shownFile(const CheckSettings& settings, const NativePath& native) {
    return nameInUtf8(shownPath(native, settings.roots));
}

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

void noteTextNotRead(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title) {
    addFinding(made, to, FindingKind::textNotRead, file, title,
               "la página tiene texto tras un byte cero (o está guardada en UTF-16): el conversor no lee nada después");
}

void notePageEncoding(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title,
                      const ParsedPage& page) {
    if (holdsUtf8Characters(page.text())) {
        addFinding(made, to, FindingKind::pageInUtf8, file, title,
                   "la página está guardada en UTF-8 y se lee como Windows-1252: sus acentos llegarían rotos");
    } else if (declaresUtf8(page)) {
        addFinding(made, to, FindingKind::declaresUtf8, file, title,
                   "la página declara charset=utf-8 pero no contiene UTF-8: se lee como Windows-1252");
    }
}

void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post) {
    if (!report.stop) report.stop = Stop{file, article, messageFor(kind), post};
}

namespace {

// At most this many findings of one kind are listed for one file; the rest
// are counted (see countOfUnlisted), so that a report stays readable and
// its size grows with files and kinds, not with a page's repetitions.
constexpr size_t mostListed = 1000;

std::vector<Finding>& findingsOf(ReportBeingMade& made, FindingList list) {
    if (list == itemFindingList) return made.itemFindings;
    if (list >= made.pageFindings.size()) made.pageFindings.resize(list + 1);
    return made.pageFindings[list];
}

// A text's place in its table, where it is added when new.
uint32_t indexIn(std::deque<std::string>& table, std::unordered_map<std::string_view, uint32_t>& index,
                 std::string_view text) {
    const auto known = index.find(text);
    if (known != index.end()) return known->second;
    table.emplace_back(text);
    const auto at = static_cast<uint32_t>(table.size() - 1);
    index.emplace(table.back(), at);
    return at;
}

}  // namespace

void addFinding(ReportBeingMade& made, FindingList to, FindingKind kind, std::string_view file, TitleSource title,
                std::string_view detail) {
    CheckReport& report = made.report;
    const uint32_t fileAt = indexIn(report.files, made.fileIndex, file);
    FindingTally& tally = made.tallies[uint64_t{fileAt} << 8 | static_cast<uint8_t>(kind)];
    if (tally.listed == mostListed) {
        ++findingsOf(made, tally.list)[tally.at].more;
        return;
    }
    Finding finding{kind, {}, fileAt, indexIn(report.details, made.detailIndex, detail)};
    if (title.record) {
        finding.title = {TitleRef::Source::record, static_cast<uint32_t>(title.record - made.records->data())};
    } else if (!title.block.empty()) {
        report.blockTitles.emplace_back(title.block);
        finding.title = {TitleRef::Source::block, static_cast<uint32_t>(report.blockTitles.size() - 1)};
    }
    std::vector<Finding>& findings = findingsOf(made, to);
    findings.push_back(finding);
    ++tally.listed;
    tally.list = to;
    tally.at = findings.size() - 1;
}
