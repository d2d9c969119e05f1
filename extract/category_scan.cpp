/*
 * Reads the category pages under the extract's temas folder into the article list.
 * scanCategoryPages lists the pages, then for each one finds its file, loads and parses it, and
 * reads its article blocks with scanArticleBlocks, telling the observer at each step. A page that
 * fails either stops the whole scan or, with goOnAfterFailedPage, is reported and skipped. The
 * file identities gathered along the way go back to the caller.
 */
#include "extract/category_scan.h"

#include <new>
#include <vector>

#include "extract/extract_layout.h"
#include "extract/page_loader.h"
#include "extract/page_markup.h"
#include "extract/summary_fields.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/failure.h"

namespace {

ExtractPath categoryPageBelow(const std::string& name) {
    return extractPathIn(ExtractPath{std::string(categoryFolder)}, name);
}

void scanCategoryPage(ArticleList& list, ExtractFiles& files, const std::string& name, const GivenPath& path,
                      CategoryScanObserver& observer, const CategoryScanOptions& options,
                      std::vector<FileIdentity>& found) {
    NativePath native;
    FileIdentity identity;
    if (findCategoryPage(files, name, native, identity) != ExtractEntry::found) {
        throw Failure(FailureKind::fileNotFound);
    }
    // The identity is kept as soon as the file is found, so a page whose load or parse then fails
    // still counts among the pages found.
    found.push_back(identity);
    // The name comes from a suffix listing, so it ends with the category suffix: "x.php.htm" gives
    // category "x".
    const std::string category = name.substr(0, name.size() - categorySuffix.size());
    std::string afterZero;
    // Only a scan with textAfterZero passes a buffer; the observer hears of dropped text only when
    // that buffer is not empty.
    const ParsedPage page(loadNativePage(native, options.textAfterZero ? &afterZero : nullptr));
    if (!afterZero.empty()) observer.pageTextDropped(path, afterZero);
    observer.pageParsed(path);

    // The list's size before the blocks are read tells the observer where this page's records
    // start.
    const size_t firstRecord = list.size();
    std::vector<BlockVisit> visits;
    scanArticleBlocks(list, pageTop(page), category, options.visits ? &visits : nullptr);
    observer.pageScanned(path, category, page, visits, firstRecord);
}

// The category pages of an extract: the Windows names of temas\*.php.htm,
// in listing order. Empty when there is none, also when temas is not a
// directory inside the extract (see findExtractDirectory).
std::vector<std::string> listCategoryPages(ExtractFiles& files) {
    std::vector<std::string> names;
    findEntriesWithSuffix(files, ExtractPath{std::string(categoryFolder)}, std::string(categorySuffix), names);
    return names;
}

}  // namespace

void scanArticleBlocks(ArticleList& list, ElementIterator top, const std::string& category,
                       std::vector<BlockVisit>* visits) {
    ElementIterator block = top;
    if (!findElement(articleBlock.tag, articleBlock.selector, block)) return;
    do {
        BlockVisit visit;
        visit.block = block;
        Article article;
        article.link = readLink(block, visit.linkGap);
        // Each reader runs only when the one before it found something: no title without a link,
        // no tags or date without a title. A block missing either is still visited, but is not
        // appended.
        if (!article.link.empty()) article.title = readTitle(block, visit.titleGap);
        if (!article.title.empty()) {
            article.category = category;
            article.tags = readTags(block, visit.tagsLine);
            visit.dated = readDate(article.date, block, visit.dateLine);
            list.push_back(std::move(article));
            visit.appended = true;
        }
        if (visits) visits->push_back(visit);
    } while (findNextSibling(articleBlock.tag, articleBlock.selector, block));
}

void findEveryArticleBlock(const ParsedPage& page, std::vector<ElementIterator>& blocks) {
    findEveryElement(articleBlock.tag, articleBlock.selector, page, blocks);
}

GivenPath categoryPagePath(const GivenPath& directory, const std::string& name) {
    return givenPathIn(directory, categoryPageBelow(name));
}

ExtractEntry findCategoryPage(ExtractFiles& files, const std::string& name, NativePath& native,
                              FileIdentity& identity) {
    return findExtractFile(files, categoryPageBelow(name), native, identity);
}

std::vector<FileIdentity> scanCategoryPages(ArticleList& list, ExtractFiles& files, CategoryScanObserver& observer,
                                            const CategoryScanOptions& options) {
    const std::vector<std::string> names = listCategoryPages(files);
    // An empty listing fails the scan before any page is read.
    if (names.empty()) throw Failure(FailureKind::noCategories);
    std::vector<FileIdentity> found;
    for (const std::string& name : names) {
        const GivenPath path = categoryPagePath(files.directory, name);
        try {
            scanCategoryPage(list, files, name, path, observer, options, found);
        } catch (const Failure& failure) {
            // Records appended before a failure are not removed from the list; rethrowing here
            // ends the scan at the first page that fails.
            if (!options.goOnAfterFailedPage) throw;
            observer.pageFailed(path, failure.kind);
        } catch (const std::bad_alloc&) {
            if (!options.goOnAfterFailedPage) throw;
            observer.pageFailed(path, FailureKind::outOfMemory);
        }
    }
    return found;
}
