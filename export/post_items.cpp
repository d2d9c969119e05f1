#include "export/post_items.h"

#include <map>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "export/article_links.h"
#include "export/attachment_items.h"
#include "export/nicenames.h"
#include "export/post_dates.h"
#include "export/post_names.h"
#include "export/site_export.h"
#include "export/wxr_document.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/failure.h"
#include "text/slug.h"

namespace {

// A post of several records while it is gathered: its tags so far, in
// order and as a set.
struct Gathering {
    std::vector<std::string>* tags;
    std::set<std::string_view> seen;
};

void addCategory(Post& post, const Article& article) {
    for (const std::string& category : post.categories) {
        if (category == article.category) return;
    }
    post.categories.push_back(article.category);
}

// Adds a later record to a post: its category when new, and each of its
// tags the post has not got yet.
void addLaterRecord(Post& post, Gathering& gathering, const Article& article, bool repaired) {
    post.laterRecords.push_back(&article);
    if (repaired) post.repairedLater.push_back(&article);
    addCategory(post, article);
    for (const std::string& tag : article.tags) {
        if (gathering.seen.insert(tag).second) gathering.tags->push_back(tag);
    }
}

// WordPress keeps one post per title and date, and keeps only the
// categories of the last item it saw: an article page listed on several
// category pages, under any spelling of its link, or under another title
// or date, must be a single item naming all of them.
void gatherPosts(const ArticleList& list, ExtractFiles& files, ExportPlan& plan) {
    using FoundKey = std::pair<unsigned long long, unsigned long long>;
    using UnfoundKey =
        std::tuple<std::string_view, std::string_view, int32_t, int32_t, int32_t, int32_t, int32_t>;
    std::unordered_map<std::string_view, size_t> postOfLink;  // a post whose link is this one
    std::map<FoundKey, size_t> postOfPage;
    std::map<UnfoundKey, size_t> postOfUnfound;
    std::map<size_t, Gathering> gathering;  // posts of several records only
    for (const Article& article : list) {
        // One search per distinct link.
        const auto sameLink = postOfLink.find(article.link);
        const LinkedFile page = sameLink != postOfLink.end() ? plan.pages[sameLink->second]
                                                              : findLinkedFile(files, article.link);
        const size_t next = plan.posts.size();
        size_t post = next;
        if (page.found) {
            post = postOfPage.emplace(FoundKey(page.identity.volume, page.identity.index), next).first->second;
        } else {
            const UnfoundKey key(article.link, article.title, article.date.day, article.date.month, article.date.year,
                                 article.date.hour, article.date.minute);
            post = postOfUnfound.emplace(key, next).first->second;
        }
        if (sameLink == postOfLink.end()) postOfLink.emplace(article.link, post);
        if (post == next) {
            plan.posts.push_back({&article, {article.category}, &article.tags, {}, {}});
            plan.pages.push_back(page);
            continue;
        }
        Post& merged = plan.posts[post];
        auto found = gathering.find(post);
        if (found == gathering.end()) {
            plan.gatheredTags.push_back(merged.article->tags);
            merged.tags = &plan.gatheredTags.back();
            found = gathering.emplace(post, Gathering{&plan.gatheredTags.back(), {}}).first;
            found->second.seen.insert(merged.article->tags.begin(), merged.article->tags.end());
        }
        addLaterRecord(merged, found->second, article, page.repaired);
    }
}

// The nicenames given out in one export file, per kind.
struct TermNicenames {
    Nicenames categories{{}, {}, true};
    Nicenames tags;
};

// Each post's name, unique in the file, and which posts WordPress keeps:
// known before the first item is written, since a link in the first post
// may point to the last.
void planPostNames(ExportPlan& plan) {
    UniquePostNames names;
    std::vector<PlannedPost> planned;
    planned.reserve(plan.posts.size());
    for (size_t i = 0; i < plan.posts.size(); ++i) {
        const Article& article = *plan.posts[i].article;
        plan.postNames.push_back(names.give(makeSlug(article.title)));
        PlannedPost post{titleReadBack(article.title), {}, plan.pages[i].found};
        appendPostDate(post.postDate, article.date);
        planned.push_back(std::move(post));
    }
    plan.fates = postFates(planned);
    // A post WordPress may merge or refuse takes its name only if it
    // arrives, which can free or take the name a later post is written
    // with: both ends are worked out.
    std::vector<bool> mayArrive, kept;
    for (PostFate fate : plan.fates) {
        mayArrive.push_back(fate == PostFate::kept || fate == PostFate::mayBeMerged || fate == PostFate::mayBeRefused);
        kept.push_back(fate == PostFate::kept);
    }
    plan.storedNames = storedPostNames(plan.postNames, mayArrive);
    plan.storedNamesOfKeptOnly = storedPostNames(plan.postNames, kept);
}

void writePostItem(ExportWriter& out, const Post& post, const LinkedFile& articlePage, const NativePath& extract,
                   TermNicenames& nicenames, int postNumber, const std::string* postName,
                   const ExportRunOptions& run) {
    const Article& article = *post.article;
    writeItemHead(out, article.title, article.date, post.categories, nicenames.categories);
    writeItemTags(out, *post.tags, nicenames.tags);

    // A link that names no page fails here, as a missing page does.
    if (!articlePage.found) throw Failure(FailureKind::fileNotFound);
    std::string afterZero;
    const ParsedPage page(loadNativePage(linkedFilePath(extract, article.link, articlePage),
                                         run.textAfterZero ? &afterZero : nullptr));
    if (!afterZero.empty()) out.observer().articleTextDropped(afterZero);
    const ElementIterator top = pageTop(page);
    out.observer().articlePageRead(top);

    writeArticleBody(out, top);
    writePostFields(out, article.title, article.date, postNumber, postName);
    writeComments(out, top);
    writeItemEnd(out);
}

}  // namespace

bool postNameStays(const ExportPlan& plan, size_t post) {
    return plan.storedNames[post] == plan.postNames[post] && plan.storedNamesOfKeptOnly[post] == plan.postNames[post];
}

ExportPlan planExport(const ArticleList& list, ExtractFiles& files, const std::string& siteAddress) {
    ExportPlan plan;
    plan.siteAddress = siteAddress;
    plan.files = &files;
    gatherPosts(list, files, plan);
    if (!siteAddress.empty()) planPostNames(plan);
    return plan;
}

void writeExport(ExportWriter& out, const ArticleList& list, const ExportPlan& plan, const ExportRunOptions& run) {
    ExportObserver& observer = out.observer();
    TermNicenames nicenames;
    // An export made for a site rewrites bodies and comments by its rules.
    std::unique_ptr<SiteExport> site;
    if (!plan.siteAddress.empty()) {
        site = std::make_unique<SiteExport>(plan);
        site->articleLinks = std::make_unique<ArticleLinks>(plan);
        out.setSite(site.get());
    }
    writeHeader(out, plan.siteAddress);
    writeCategoryList(out, list, nicenames.categories);
    observer.itemsPlanned(plan.posts.size());
    for (size_t i = 0; i < plan.posts.size(); ++i) {
        observer.itemStarting(plan.posts[i], plan.pages[i], i);
        if (site) site->post = i;
        try {
            writePostItem(out, plan.posts[i], plan.pages[i], plan.files->native, nicenames, static_cast<int>(i + 1),
                          plan.postNames.empty() ? nullptr : &plan.postNames[i], run);
        } catch (const Failure& failure) {
            if (!run.goOnAfterFailedItem) throw;
            observer.itemFailed(failure.kind);
        } catch (const std::bad_alloc&) {
            if (!run.goOnAfterFailedItem) throw;
            observer.itemFailed(FailureKind::outOfMemory);
        }
        observer.itemEnded();
    }
    if (site) {
        writeAttachments(out, *site);
        observer.uploadsWritten(*site);
    }
    writeDocumentEnd(out);
    out.setSite(nullptr);
}
