#ifndef ROZOVURAR_CHECK_CHECK_STATE_H
#define ROZOVURAR_CHECK_CHECK_STATE_H

#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/findings.h"
#include "extract/article.h"
#include "parser/parsed_page.h"
#include "platform/extract_files.h"
#include "platform/failure.h"
#include "platform/paths.h"

// Where a finding is listed: with a category page (its index in
// FirstPassFound::pages), or among the items' findings.
using FindingList = size_t;
constexpr FindingList itemFindingList = SIZE_MAX;

// The findings of one kind about one file: how many are listed, and where
// the last one listed stands, which counts those past the limit.
struct FindingTally {
    uint32_t listed = 0;
    FindingList list = 0;
    size_t at = 0;
};

// One category page as the check saw it.
struct CategoryPageSeen {
    std::string windowsName;  // as listed
    NativePath native;
    bool identified = false;  // a file is found at `native`: `identity`
    FileIdentity identity;
    std::string file;         // as a report shows it (see shownFile)
    bool read = false;        // the converter reads it
};

// How the check was asked to run, and where the extract lies.
struct CheckSettings {
    ExtractFiles files;     // every find of the check, as the converter's (see extractFiles)
    ExtractRoots roots;     // where native paths of the extract start
    bool keepItems = false;  // CheckReport::items is wanted
    std::string siteAddress;  // the site the export is made for; empty when none
};

// What the first pass found, for the second.
struct FirstPassFound {
    ArticleList list;
    std::vector<size_t> pageOfRecord;  // per record of `list`, its page in `pages`
    // Per record, whether its date line was read whole: only then is a
    // date WordPress cannot hold news.
    std::vector<bool> dateReadWhole;
    std::vector<CategoryPageSeen> pages;
    std::map<std::string, size_t> pageOfCategory;  // the first page of each category name
};

// The report being made: its findings, listed with a category page or
// among the items', and where each file and detail stands in its table in
// the report, with the tally of each kind of finding for each file.
struct ReportBeingMade {
    CheckReport report;
    std::vector<std::vector<Finding>> pageFindings;  // per page, as FirstPassFound::pages
    std::vector<Finding> itemFindings;               // in item order
    // The records a finding's title refers to (FirstPassFound::list).
    const ArticleList* records = nullptr;
    // The page and node of the last tags paragraph looked at (see noteTagsLine).
    std::pair<FindingList, NodeIndex> tagsParagraphSeen{itemFindingList, noNode};
    std::unordered_map<std::string_view, uint32_t> fileIndex, detailIndex;
    std::unordered_map<uint64_t, FindingTally> tallies;
};

// The whole of a check's state, handed to the steps that need more than
// one of its parts.
struct ExtractSeen : CheckSettings, FirstPassFound, ReportBeingMade {
    ExtractSeen() { records = &list; }
    ExtractSeen(const ExtractSeen&) = delete;
    ExtractSeen& operator=(const ExtractSeen&) = delete;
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

// The title of what a finding is about, in page bytes: a record of the
// article list, or a block that made no record, whose title is copied only
// when the finding is listed.
struct TitleSource {
    const Article* record = nullptr;
    std::string_view block;
};
inline TitleSource titleOfRecord(const Article* record) { return {record, {}}; }
inline TitleSource titleOfBlock(std::string_view title) { return {nullptr, title}; }

// Adds a finding to list `to`. Up to a thousand of one kind are listed for
// one file, whatever comes between them; past them, the last one listed
// counts the rest, at no further cost in memory, so that a page of a
// million stray blocks gives a report of a useful size and a check that
// fits in memory.
void addFinding(ReportBeingMade& made, FindingList to, FindingKind kind, std::string_view file, TitleSource title,
                std::string_view detail);

// A native path of the extract as a report shows it: its path below the
// extract (see shownPath) in UTF-8.
std::string shownFile(const CheckSettings& settings, const NativePath& native);

// The converter's first stop; later ones are not the user's first concern.
void noteStop(CheckReport& report, const std::string& file, const std::string& article, FailureKind kind,
              std::optional<size_t> post);

#endif
