#include "check/check_extract.h"

#include "check/check_state.h"
#include "platform/failure_messages.h"
#include "platform/paths.h"

void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post) {
    if (!report.stop) report.stop = Stop{file, article, messageFor(kind), post};
}

CheckReport checkExtract(const std::string& directoryArgument) {
    ExtractSeen seen;
    seen.directory = extractDirectory(directoryArgument);
    seen.roots = extractRoots(seen.directory);
    checkCategoryPages(seen);
    checkItems(seen);

    std::vector<Finding>& findings = seen.report.findings;
    for (CategoryPageSeen& page : seen.pages) {
        for (Finding& finding : page.findings) findings.push_back(std::move(finding));
    }
    for (Finding& finding : seen.itemFindings) findings.push_back(std::move(finding));
    return std::move(seen.report);
}
