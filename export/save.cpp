#include "export/save.h"

#include <map>
#include <tuple>
#include <vector>

#include "export/export_writer.h"
#include "export/nicenames.h"
#include "export/wxr_document.h"
#include "extract/article_page.h"
#include "extract/category_scan.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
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

bool namesFile(const std::string& windowsPath, const FileIdentity& target) {
    FileIdentity identity;
    return identifyWindowsFile(windowsPath, identity) && identity == target;
}

// The page of each post, in post order. Every record of an article names
// the same page: one search per post. All pages are found before the export
// file exists, so that it cannot be taken for one of them.
std::vector<ArticlePage> findPages(const std::vector<Post>& posts, const std::string& directory) {
    std::vector<ArticlePage> pages(posts.size());
    DirectoryListings listings;
    for (size_t i = 0; i < posts.size(); ++i) pages[i] = findArticlePage(directory, posts[i].article->link, listings);
    return pages;
}

// Opening the export file empties it, so it must not be one of the pages
// still to be read (nor a category page, read in phase one).
void refuseToOverwriteInput(const std::vector<ArticlePage>& pages, const std::string& directory,
                            const std::string& exportName) {
    FileIdentity target;
    if (!identifyFile(exportName, target)) return;
    for (const std::string& page : listCategoryPages(directory)) {
        if (namesFile(page, target)) throw Failure(FailureKind::cannotOpenExport);
    }
    for (const ArticlePage& page : pages) {
        if (page.found && page.identity == target) throw Failure(FailureKind::cannotOpenExport);
    }
}

// The nicenames given out in one export file, per kind.
struct TermNicenames {
    Nicenames categories;
    Nicenames tags;
};

void writeItem(ExportWriter& out, const Post& post, const ArticlePage& articlePage, const std::string& directory,
               TermNicenames& nicenames, int postNumber) {
    const Article& article = *post.article;
    writeItemHead(out, article.title, article.date, post.categories, nicenames.categories);
    writeItemTags(out, article.tags, nicenames.tags);

    // A link that names no page fails here, as a missing page does.
    if (!articlePage.found) throw Failure(FailureKind::fileNotFound);
    ParsedPage page(loadNativePageText(articlePagePath(directory, article.link, articlePage)));
    ElementIterator top = pageTop(page);

    writeArticleBody(out, top);
    writePostFields(out, article.title, article.date, postNumber);
    writeComments(out, top);
    writeItemEnd(out);
}

}  // namespace

void saveArticles(const ArticleList& list, const std::string& directory, const std::string& exportName) {
    std::vector<Post> posts = gatherPosts(list);
    const std::vector<ArticlePage> pages = findPages(posts, directory);
    refuseToOverwriteInput(pages, directory, exportName);

    TextFile file;
    if (!file.open(exportName)) throw Failure(FailureKind::cannotOpenExport);
    ExportWriter out(file);

    TermNicenames nicenames;
    writeHeader(out);
    writeCategoryList(out, list, nicenames.categories);
    int postNumber = 1;
    for (size_t i = 0; i < posts.size(); ++i) writeItem(out, posts[i], pages[i], directory, nicenames, postNumber++);
    writeDocumentEnd(out);
    out.flush();
    if (!file.close()) throw Failure(FailureKind::cannotWriteExport);
}
