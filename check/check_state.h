#ifndef ROZOVURAR_CHECK_CHECK_STATE_H
#define ROZOVURAR_CHECK_CHECK_STATE_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "check/findings.h"
#include "extract/article.h"
#include "platform/failure.h"
#include "platform/paths.h"

// One category page as the check saw it: its findings are listed with it.
struct CategoryPageSeen {
    std::string native;  // its native path
    std::string file;    // as a report shows it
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
};

// A native path of the extract as a report shows it.
std::string shownFile(const ExtractSeen& seen, const std::string& native);

// The converter's first stop; later ones are not the user's first concern.
void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post);

// The first pass: the category pages, their blocks and records.
void checkCategoryPages(ExtractSeen& seen);
// The second: the export written to nowhere, item by item.
void checkItems(ExtractSeen& seen);

#endif
