#include "extract/category_scan.h"

#include <vector>

#include "driver/message_failure.h"
#include "extract/page_loader.h"
#include "extract/parsed_page.h"
#include "platform/directory.h"

void categorizeArticles(ArticleList&, const std::string& directory, std::ostream& progress) {
    const std::string categoryDirectory = directory + "\\temas\\";
    std::vector<std::string> names;
    if (!findEntriesWithSuffix(categoryDirectory, ".php.htm", names)) {
        throw MessageFailure(messages::noCategories);
    }
    // Article blocks are not read yet: every page is only loaded and parsed.
    for (const std::string& name : names) {
        ParsedPage page(loadPageText(categoryDirectory + name));
        progress << '.' << std::flush;
    }
}
