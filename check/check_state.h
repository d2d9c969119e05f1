#ifndef ROZOVURAR_CHECK_CHECK_STATE_H
#define ROZOVURAR_CHECK_CHECK_STATE_H

#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/findings.h"
#include "extract/article.h"
#include "platform/failure.h"
#include "platform/paths.h"

// Where a finding is listed: with a category page (its index in
// ExtractSeen::pages), or among the items' findings.
using FindingList = size_t;
constexpr FindingList itemFindingList = SIZE_MAX;

// Findings of one kind for one file met one after the other for one page
// or item, and where the last one listed stands.
struct FindingRun {
    FindingList list = 0;
    size_t group = 0;  // the page or item
    FindingKind kind = FindingKind::blockNotRead;
    std::string file;
    size_t count = 0;
    size_t last = 0;
};

// One category page as the check saw it: its findings are listed with it.
struct CategoryPageSeen {
    std::string windowsName;  // as listed
    std::string native;       // its native path
    std::string file;         // as a report shows it
    bool read = false;        // the converter reads it
    std::vector<Finding> findings;
};

// What the first pass leaves for the second, and the report being made.
struct ExtractSeen {
    std::string directory;  // as paths are joined to it
    ExtractRoots roots;     // where native paths of the extract start
    ArticleList list;
    std::vector<size_t> pageOfRecord;  // per record of `list`, its page in `pages`
    std::vector<CategoryPageSeen> pages;
    std::map<std::string, size_t> pageOfCategory;  // the first page of each category name
    std::vector<Finding> itemFindings;             // in item order
    CheckReport report;
    FindingRun run;  // see addFinding
};

// The check's own work ran out of memory: it cannot finish its report. Not
// a failure of the conversion, so the shared routines let it through.
struct CheckOutOfMemory {};

// Runs a piece of the check's own work, so that its running out of memory
// is never taken for the converter's.
template <typename Work>
void checkWork(Work&& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw CheckOutOfMemory();
    }
}

// Adds a finding to list `to`, made for page or item `group`: up to a
// thousand in a row of one kind for one file of one group; past them, the
// last one listed counts the rest, so that a page of a million stray blocks
// gives a report of a useful size.
void addFinding(ExtractSeen& seen, FindingList to, size_t group, Finding finding);
// Ends the last run of findings.
void endFindingRun(ExtractSeen& seen);

// A native path of the extract as a report shows it.
std::string shownFile(const ExtractSeen& seen, const std::string& native);

// Text no reader sees (after a page's first zero byte, or in a page never
// opened) as a page of its own, its zero bytes read as spaces so that the
// whole of it is parsed.
std::string unreadText(std::string_view text);

// The converter's first stop; later ones are not the user's first concern.
void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post);

// The first pass: the category pages, their blocks and records.
void checkCategoryPages(ExtractSeen& seen);
// The second: the export written to nowhere, item by item.
void checkItems(ExtractSeen& seen);

#endif
