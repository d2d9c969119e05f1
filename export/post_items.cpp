#include "export/post_items.h"

#include <map>
#include <tuple>

#include "export/wxr_document.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/failure.h"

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

// Every record of an article names the same page: one search per post.
std::vector<ArticlePage> findPostPages(const std::vector<Post>& posts, const std::string& directory) {
    std::vector<ArticlePage> pages(posts.size());
    DirectoryListings listings;
    for (size_t i = 0; i < posts.size(); ++i) pages[i] = findArticlePage(directory, posts[i].article->link, listings);
    return pages;
}

void writePostItem(ExportWriter& out, const Post& post, const ArticlePage& articlePage, const std::string& directory,
                   TermNicenames& nicenames, int postNumber) {
    const Article& article = *post.article;
    writeItemHead(out, article.title, article.date, post.categories, nicenames.categories);
    writeItemTags(out, article.tags, nicenames.tags);

    // A link that names no page fails here, as a missing page does.
    if (!articlePage.found) throw Failure(FailureKind::fileNotFound);
    ParsedPage page(loadNativePageText(articlePagePath(directory, article.link, articlePage)));
    ElementIterator top = pageTop(page);
    if (ExportObserver* observer = out.observer()) observer->articlePageRead(top);

    writeArticleBody(out, top);
    writePostFields(out, article.title, article.date, postNumber);
    writeComments(out, top);
    writeItemEnd(out);
}
