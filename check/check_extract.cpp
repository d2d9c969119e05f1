/*
 * Runs the check end to end: it fills one ExtractSeen with the settings, files and roots, runs the
 * category-page pass before the item pass that reads its results, and then puts every page's
 * findings, in page order, ahead of the items'.
 */
#include "check/check_extract.h"

#include <utility>
#include <vector>

#include "check/category_check.h"
#include "check/check_state.h"
#include "check/item_check.h"
#include "platform/paths.h"

CheckReport checkExtract(const GivenPath& directory, bool keepItems, const std::string& siteAddress) {
    ExtractSeen seen;
    seen.keepItems = keepItems;
    seen.siteAddress = siteAddress;
    seen.files = extractFiles(directory);
    // The roots come from the files just found, so this must follow extractFiles.
    seen.roots = extractRoots(seen.files.directory, seen.files.native);
    checkCategoryPages(seen);
    checkItems(seen);

    // The items' findings, usually most of them, stay where they are.
    std::vector<Finding> pageFindings;
    for (const std::vector<Finding>& page : seen.pageFindings) {
        pageFindings.insert(pageFindings.end(), page.begin(), page.end());
    }
    std::vector<Finding>& findings = seen.report.findings;
    findings = std::move(seen.itemFindings);
    findings.insert(findings.begin(), pageFindings.begin(), pageFindings.end());
    // Findings name their record by index, not by pointer, so moving the list into the report
    // keeps every title valid.
    seen.report.records = std::move(seen.list);
    return std::move(seen.report);
}
