#include "export/post_items.h"

#include <map>
#include <new>
#include <set>
#include <string_view>
#include <tuple>

#include "export/nicenames.h"
#include "export/wxr_document.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/failure.h"

namespace {

// The pieces between commas, "" giving none.
std::vector<std::string_view> tagPieces(std::string_view tags) {
    std::vector<std::string_view> pieces;
    if (tags.empty()) return pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = tags.find(',', start);
        pieces.push_back(tags.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

// A post being gathered: the tag pieces it has, once a second record
// comes to add to them.
struct Gathering {
    std::set<std::string_view> tagPieces;
    bool piecesKnown = false;
};

void addRecord(Post& post, Gathering& gathering, const Article& article) {
    post.records.push_back(&article);
    bool known = false;
    for (const std::string& category : post.categories) known = known || category == article.category;
    if (!known) post.categories.push_back(article.category);
    if (post.records.size() == 1) {
        post.tags = article.tags;
        return;
    }
    if (!gathering.piecesKnown) {
        for (std::string_view piece : tagPieces(post.article->tags)) gathering.tagPieces.insert(piece);
        gathering.piecesKnown = true;
    }
    for (std::string_view piece : tagPieces(article.tags)) {
        if (!gathering.tagPieces.insert(piece).second) continue;
        if (!post.tags.empty()) post.tags += ',';
        post.tags.append(piece.data(), piece.size());
    }
}

// WordPress keeps one post per title and date, and keeps only the
// categories of the last item it saw: an article page listed on several
// category pages, under any spelling of its link, or under another title
// or date, must be a single item naming all of them.
void gatherPosts(const ArticleList& list, const std::string& directory, ExportPlan& plan) {
    using FoundKey = std::pair<unsigned long long, unsigned long long>;
    using UnfoundKey =
        std::tuple<std::string_view, std::string_view, int32_t, int32_t, int32_t, int32_t, int32_t>;
    std::map<std::string_view, ArticlePage> pageOfLink;  // one search per distinct link
    std::map<FoundKey, size_t> postOfPage;
    std::map<UnfoundKey, size_t> postOfUnfound;
    std::vector<Gathering> gathering;
    DirectoryListings listings;
    for (const Article& article : list) {
        auto link = pageOfLink.find(article.link);
        if (link == pageOfLink.end()) {
            link = pageOfLink.emplace(article.link, findArticlePage(directory, article.link, listings)).first;
        }
        const ArticlePage& page = link->second;
        const size_t next = plan.posts.size();
        size_t post = next;
        if (page.found) {
            post = postOfPage.emplace(FoundKey(page.identity.volume, page.identity.index), next).first->second;
        } else {
            const UnfoundKey key(article.link, article.title, article.date.day, article.date.month, article.date.year,
                                 article.date.hour, article.date.minute);
            post = postOfUnfound.emplace(key, next).first->second;
        }
        if (post == next) {
            plan.posts.push_back({&article, {}, {}, {}});
            plan.pages.push_back(page);
            gathering.emplace_back();
        }
        addRecord(plan.posts[post], gathering[post], article);
    }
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
    writeItemTags(out, post.tags, nicenames.tags);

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
    gatherPosts(list, directory, plan);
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
