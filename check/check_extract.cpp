#include "check/check_extract.h"

#include <algorithm>

#include "check/check_state.h"
#include "check/shown_text.h"
#include "platform/failure_messages.h"
#include "platform/paths.h"

std::string shownFile(const ExtractSeen& seen, const std::string& native) {
    return nameInUtf8(pathBelow(native, seen.roots));
}

std::string unreadText(std::string_view text) {
    std::string page(text);
    std::replace(page.begin(), page.end(), '\0', ' ');
    return page;
}

void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post) {
    if (!report.stop) report.stop = Stop{file, article, messageFor(kind), post};
}

namespace {

constexpr size_t mostListed = 1000;

std::vector<Finding>& findingsOf(ExtractSeen& seen, FindingList list) {
    return list == itemFindingList ? seen.itemFindings : seen.pages[list].findings;
}

}  // namespace

void endFindingRun(ExtractSeen& seen) {
    FindingRun& run = seen.run;
    if (run.count > mostListed) {
        findingsOf(seen, run.list)[run.last].detail +=
            " (y " + std::to_string(run.count - mostListed) + " más como este en el mismo fichero)";
    }
    run.count = 0;
}

void addFinding(ExtractSeen& seen, FindingList to, size_t group, Finding finding) {
    FindingRun& run = seen.run;
    if (run.count == 0 || run.list != to || run.group != group || run.kind != finding.kind ||
        run.file != finding.file) {
        endFindingRun(seen);
        run.list = to;
        run.group = group;
        run.kind = finding.kind;
        run.file = finding.file;
    }
    if (++run.count > mostListed) return;
    std::vector<Finding>& findings = findingsOf(seen, to);
    findings.push_back(std::move(finding));
    run.last = findings.size() - 1;
}

CheckReport checkExtract(const std::string& directoryArgument) {
    ExtractSeen seen;
    seen.directory = extractDirectory(directoryArgument);
    seen.roots = extractRoots(seen.directory);
    checkCategoryPages(seen);
    checkItems(seen);
    endFindingRun(seen);

    std::vector<Finding>& findings = seen.report.findings;
    for (CategoryPageSeen& page : seen.pages) {
        for (Finding& finding : page.findings) findings.push_back(std::move(finding));
    }
    for (Finding& finding : seen.itemFindings) findings.push_back(std::move(finding));
    return std::move(seen.report);
}
