#ifndef ROZOVURAR_EXTRACT_CATEGORY_SCAN_H
#define ROZOVURAR_EXTRACT_CATEGORY_SCAN_H

#include <string>
#include <string_view>
#include <vector>

#include "extract/article.h"
#include "extract/summary_fields.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/extract_files.h"
#include "platform/failure.h"

// The Windows path of the category page listed as `name`,
// <directory>\temas\<name>: how the scan names a page to its observer.
GivenPath categoryPagePath(const GivenPath& directory, const std::string& name);
// The file of the category page listed as `name`.
ExtractEntry findCategoryPage(ExtractFiles& files, const std::string& name, NativePath& native,
                              FileIdentity& identity);

// One article block the scan visited, and what its readers found there.
struct BlockVisit {
    ElementIterator block;
    LinkGap linkGap = LinkGap::none;
    TitleGap titleGap = TitleGap::none;
    bool appended = false;  // it became the next record of the list
    // Read only for an appended block:
    TagsLine tagsLine;
    bool dated = false;  // a date line was read
    DateLine dateLine;
};

// What a scan that watches the pages asks of it beyond being told: a
// conversion asks none of it.
struct CategoryScanOptions {
    // Hand pageScanned the blocks visited.
    bool visits = false;
    // Read past a page's first zero byte, to tell pageTextDropped: it costs
    // what the file holds there.
    bool textAfterZero = false;
    // A page that cannot be read is told to pageFailed and the scan goes on
    // with the next, instead of stopping there.
    bool goOnAfterFailedPage = false;
};

// Told what the scan of the category pages meets, page by page, each named
// by its Windows path, <directory>\temas\<name>. Every call does nothing
// unless overridden.
class CategoryScanObserver {
public:
    // A page holds text after a zero byte: `dropped`, which no reader sees
    // (see loadPage; it is gone once the call returns). Told only in a scan
    // with CategoryScanOptions::textAfterZero.
    virtual void pageTextDropped(const GivenPath& /*path*/, std::string_view /*dropped*/) {}
    // A page was parsed; its blocks are read next.
    virtual void pageParsed(const GivenPath& /*path*/) {}
    // Its blocks were read into the list from `firstRecord` on; `visits`
    // is empty unless the scan has CategoryScanOptions::visits.
    virtual void pageScanned(const GivenPath& /*path*/, const std::string& /*category*/,
                             const ParsedPage& /*page*/, const std::vector<BlockVisit>& /*visits*/,
                             size_t /*firstRecord*/) {}
    // The page could not be read, and the scan goes on (see
    // CategoryScanOptions::goOnAfterFailedPage).
    virtual void pageFailed(const GivenPath& /*path*/, FailureKind) {}

protected:
    ~CategoryScanObserver() = default;
};

// Phase one: appends one record per qualifying article block of every
// category page in <directory>\temas\, in listing order, telling
// `observer` (the converter prints a dot per page parsed). Fails with "no
// categories" when the extract has no category page. Gives the identities
// of the pages it found, in listing order: every listed page unless the
// scan goes on after a failed one (see saveArticles, which must not write
// over them).
std::vector<FileIdentity> scanCategoryPages(ArticleList& list, ExtractFiles& files, CategoryScanObserver& observer,
                                            const CategoryScanOptions& options = CategoryScanOptions());

// The article blocks of a page as the scan takes them: the first div
// "class=articulo" under `top`, then each following sibling that is one.
// Each is appended to `list` when its link and title are not empty and,
// with `visits`, told there in order. The scan's own step, open to tests.
// Used by tests.
void scanArticleBlocks(ArticleList& list, ElementIterator top, const std::string& category,
                       std::vector<BlockVisit>* visits);

// Every div of a page that the scan would take for an article block, in
// document order, wherever it stands.
void findEveryArticleBlock(const ParsedPage& page, std::vector<ElementIterator>& blocks);

#endif
