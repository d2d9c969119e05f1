#include "export/save.h"

#include <map>
#include <tuple>
#include <vector>

#include "driver/message_failure.h"
#include "export/body.h"
#include "export/category_list.h"
#include "export/comments.h"
#include "export/export_stream.h"
#include "export/header.h"
#include "export/item.h"
#include "extract/category_scan.h"
#include "extract/page_loader.h"
#include "extract/parsed_page.h"
#include "extract/queries.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace {

// One post: the first record of an article and the distinct categories of
// every record of it, in list order.
struct Post {
    const Article* article;
    std::vector<std::string> categories;
};

// WordPress keeps one post per title and date and keeps only the categories
// of the last item it saw, so an article listed on several category pages
// (same link, title and date) must be a single item naming all of them.
std::vector<Post> gatherPosts(const ArticleList& list) {
    using Key = std::tuple<const std::string&, const std::string&, int32_t, int32_t, int32_t, int32_t, int32_t>;
    const auto keyOf = [](const Article& a) {
        return Key(a.link, a.title, a.date.day, a.date.month, a.date.year, a.date.hour, a.date.minute);
    };
    std::vector<Post> posts;
    std::map<Key, size_t> postOf;
    for (const Article& article : list) {
        auto found = postOf.emplace(keyOf(article), posts.size());
        if (found.second) posts.push_back({&article, {}});
        std::vector<std::string>& categories = posts[found.first->second].categories;
        bool known = false;
        for (const std::string& category : categories) known = known || category == article.category;
        if (!known) categories.push_back(article.category);
    }
    return posts;
}

bool namesFile(const std::string& programPath, const FileIdentity& target) {
    FileIdentity identity;
    return identifyProgramFile(programPath, identity) && identity == target;
}

// Opening the export file empties it, so it must not be one of the pages
// still to be read (nor a category page, read in phase one).
void refuseToOverwriteInput(const std::vector<Post>& posts, const std::string& directory,
                            const std::string& exportName) {
    FileIdentity target;
    if (!identifyFile(exportName, target)) return;
    for (const std::string& page : listCategoryPages(directory)) {
        if (namesFile(page, target)) throw MessageFailure(messages::cannotOpenOutput);
    }
    // Every record of an article names the same page: one look per post.
    for (const Post& post : posts) {
        if (namesFile(directory + "\\" + post.article->link, target)) {
            throw MessageFailure(messages::cannotOpenOutput);
        }
    }
}

void writeItem(ExportStream& out, const Post& post, const std::string& directory, int postNumber) {
    const Article& article = *post.article;
    writeItemHead(out, article.title, article.date, post.categories);
    writeItemTags(out, article.tags);

    std::string text = loadPageText(directory + "\\" + article.link);
    ParsedPage page(text);
    ElementIterator top = pageTop(page);

    writeArticleBody(out, top);
    writePostFields(out, article.title, article.date, postNumber);
    writeComments(out, top);
    out.print("</item>\n");
}

}  // namespace

void saveArticles(const ArticleList& list, const std::string& directory, const std::string& exportName) {
    std::vector<Post> posts = gatherPosts(list);
    refuseToOverwriteInput(posts, directory, exportName);

    TextFile file;
    if (!file.open(exportName)) throw MessageFailure(messages::cannotOpenOutput);
    ExportStream out(file);

    writeHeader(out);
    writeCategoryList(out, list);
    int postNumber = 1;
    for (const Post& post : posts) writeItem(out, post, directory, postNumber++);
    out.print("</channel>\n");
    out.print("</rss>\n");
    if (!file.close()) throw MessageFailure(messages::cannotWriteOutput);
}
