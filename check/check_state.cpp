#include "check/check_state.h"

#include "check/shown_text.h"
#include "platform/paths.h"
#include "words/messages.h"

std::string shownFile(const CheckSettings& settings, const NativePath& native) {
    return nameInUtf8(shownPath(native, settings.roots));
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
