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

    ElementIterator block = pageTop(page);
    if (!findElement("div", "class=articulo", block)) return;
    do {
        Article article;
        article.link = readLink(block);
        if (article.link.empty()) continue;
        article.title = readTitle(block);
        if (article.title.empty()) continue;
        article.category = category;
        article.tags = readTags(block);
        readDate(article.date, block);
        list.push_back(std::move(article));
    } while (findNextSibling("div", "class=articulo", block));
}

}  // namespace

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
    const size_t nameStart = directory.size() + categoryFolder.size();
    for (const std::string& path : pages) {
        const std::string name = path.substr(nameStart);
        scanCategoryPage(list, path, name.substr(0, name.size() - categorySuffix.size()), progress);
    }
}
