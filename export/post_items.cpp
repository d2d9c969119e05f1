#include "export/post_items.h"

#include <map>
#include <new>
#include <tuple>

#include "export/nicenames.h"
#include "export/wxr_document.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/failure.h"

namespace {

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

// The nicenames given out in one export file, per kind.
struct TermNicenames {
    Nicenames categories;
    Nicenames tags;
};

void writePostItem(ExportWriter& out, const Post& post, const ArticlePage& articlePage, const std::string& directory,
                   TermNicenames& nicenames, int postNumber) {
    const Article& article = *post.article;
    writeItemHead(out, article.title, article.date, post.categories, nicenames.categories);
    writeItemTags(out, article.tags, nicenames.tags);

    // A link that names no page fails here, as a missing page does.
    if (!articlePage.found) throw Failure(FailureKind::fileNotFound);
    ExportObserver* observer = out.observer();
    std::string text = loadNativePage(articlePagePath(directory, article.link, articlePage));
    cutAtFirstZero(text, [observer](std::string_view dropped) {
        if (observer) observer->articleTextDropped(dropped);
    });
    const ParsedPage page(std::move(text));
    const ElementIterator top = pageTop(page);
    if (observer) observer->articlePageRead(top);

    writeArticleBody(out, top);
    writePostFields(out, article.title, article.date, postNumber);
    writeComments(out, top);
    writeItemEnd(out);
}

}  // namespace

ExportPlan planExport(const ArticleList& list, const std::string& directory) {
    ExportPlan plan;
    plan.posts = gatherPosts(list);
    // Every record of an article names the same page: one search per post.
    plan.pages.resize(plan.posts.size());
    DirectoryListings listings;
    for (size_t i = 0; i < plan.posts.size(); ++i) {
        plan.pages[i] = findArticlePage(directory, plan.posts[i].article->link, listings);
    }
    return plan;
}

void writeExport(ExportWriter& out, const ArticleList& list, const ExportPlan& plan, const std::string& directory) {
    ExportObserver* observer = out.observer();
    TermNicenames nicenames;
    writeHeader(out);
    writeCategoryList(out, list, nicenames.categories);
    for (size_t i = 0; i < plan.posts.size(); ++i) {
        if (observer) observer->itemStarting(plan.posts[i], plan.pages[i], i);
        try {
            writePostItem(out, plan.posts[i], plan.pages[i], directory, nicenames, static_cast<int>(i + 1));
        } catch (const Failure& failure) {
            if (!observer || !observer->carriesOnAfter(failure.kind)) throw;
        } catch (const std::bad_alloc&) {
            if (!observer || !observer->carriesOnAfter(FailureKind::outOfMemory)) throw;
        }
        if (observer) observer->itemEnded();
    }
    writeDocumentEnd(out);
}
