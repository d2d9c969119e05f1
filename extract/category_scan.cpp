#include "extract/category_scan.h"

#include <vector>

#include "platform/failure.h"
#include "extract/page_loader.h"
#include "parser/queries.h"
#include "extract/summary_fields.h"
#include "platform/directory.h"

namespace {

const std::string categoryFolder = "\\temas\\";
const std::string categorySuffix = ".php.htm";

void scanCategoryPage(ArticleList& list, const std::string& path, const std::string& category,
                      std::ostream& progress) {
    ParsedPage page(loadPageText(path));
    progress << '.' << std::flush;
    scanArticleBlocks(list, pageTop(page), category);
}

}  // namespace

void scanArticleBlocks(ArticleList& list, ElementIterator top, const std::string& category,
                       std::vector<BlockVisit>* visits) {
    ElementIterator block = top;
    if (!findElement("div", "class=articulo", block)) return;
    do {
        BlockVisit visit;
        visit.block = block;
        Article article;
        article.link = readLink(block, visit.linkGap);
        if (!article.link.empty()) article.title = readTitle(block, visit.titleGap);
        if (!article.title.empty()) {
            article.category = category;
            article.tags = readTags(block, visit.tagsParagraph);
            visit.dated = readDate(article.date, block, visit.dateLine);
            list.push_back(std::move(article));
            visit.appended = true;
        }
        if (visits) visits->push_back(visit);
    } while (findNextSibling("div", "class=articulo", block));
}

std::string categoryOfPage(const std::string& directory, const std::string& pagePath) {
    const std::string name = pagePath.substr(directory.size() + categoryFolder.size());
    return name.substr(0, name.size() - categorySuffix.size());
}

std::vector<std::string> listCategoryPages(const std::string& directory) {
    const std::string categoryDirectory = directory + categoryFolder;
    std::vector<std::string> pages;
    findEntriesWithSuffix(categoryDirectory, categorySuffix, pages);
    for (std::string& name : pages) name = categoryDirectory + name;
    return pages;
}

void categorizeArticles(ArticleList& list, const std::string& directory, std::ostream& progress) {
    const std::vector<std::string> pages = listCategoryPages(directory);
    if (pages.empty()) throw Failure(FailureKind::noCategories);
    for (const std::string& path : pages) scanCategoryPage(list, path, categoryOfPage(directory, path), progress);
}
