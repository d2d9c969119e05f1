#include "check/check_extract.h"

#include "check/check_state.h"
#include "check/shown_text.h"
#include "platform/failure_messages.h"
#include "platform/paths.h"

std::string shownFile(const ExtractSeen& seen, const std::string& native) {
    return nameInUtf8(pathBelow(native, seen.roots));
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

void addFinding(ExtractSeen& seen, FindingList to, Finding finding) {
    ListedFindings& listed = seen.listed[{finding.kind, finding.file}];
    if (++listed.count > mostListed) return;
    std::vector<Finding>& findings = findingsOf(seen, to);
    findings.push_back(std::move(finding));
    listed.list = to;
    listed.last = findings.size() - 1;
}

void countFindingsLeftOut(ExtractSeen& seen) {
    for (auto& [key, listed] : seen.listed) {
        if (listed.count <= mostListed) continue;
        findingsOf(seen, listed.list)[listed.last].detail +=
            " (y " + std::to_string(listed.count - mostListed) + " más como este en el mismo fichero)";
    }
}

CheckReport checkExtract(const std::string& directoryArgument) {
    ExtractSeen seen;
    seen.directory = extractDirectory(directoryArgument);
    seen.roots = extractRoots(seen.directory);
    checkCategoryPages(seen);
    checkItems(seen);
    countFindingsLeftOut(seen);

    std::vector<Finding>& findings = seen.report.findings;
    for (CategoryPageSeen& page : seen.pages) {
        for (Finding& finding : page.findings) findings.push_back(std::move(finding));
    }
    for (Finding& finding : seen.itemFindings) findings.push_back(std::move(finding));
    return std::move(seen.report);
}
