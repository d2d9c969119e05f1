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
