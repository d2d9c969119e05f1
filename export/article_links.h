#ifndef ROZOVURAR_EXPORT_ARTICLE_LINKS_H
#define ROZOVURAR_EXPORT_ARTICLE_LINKS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "export/site_export.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

struct ExportPlan;

// The posts of a plan by the names of the pages their records link to
// (see pageNameOf): a link names a post's page when it gets the same name.
class ArticlePages {
public:
    explicit ArticlePages(const ExportPlan& plan);
    // Two posts whose records' links get one name (pages whose names
    // differ only in letter case, on a system that tells them apart).
    static constexpr size_t severalPosts = static_cast<size_t>(-1);
    // The post whose page `name` is, severalPosts, or none.
    std::optional<size_t> postOf(const std::string& name) const;

private:
    std::unordered_map<std::string, size_t> postOfName_;
};

// What an export made for a site does with a link between articles.
enum class ArticleLinkFate {
    rewritten,     // it names the post: <address>/?name=<post name>, its "#" part kept
    notKept,       // the post WordPress will not keep (see ExportPlan::fates)
    renamed,       // the post WordPress may store under another name (see postNameStays)
    severalPosts,  // its name is that of the pages of several posts
};

struct ArticleLink {
    std::string_view href;  // the value as written in the tag (views it)
    size_t post = 0;        // the post it names, unless severalPosts
    ArticleLinkFate fate = ArticleLinkFate::rewritten;
};

// Reads the <a> tag `at` (its name and its href's in any case, any
// quoting) of the page of plan.posts[fromPost], in an export made for a
// site: false when its href is no relative link to the page of a post.
// Else `link` says what becomes of it, and for a rewritten one `edit`
// holds its href's new value.
bool rewriteArticleLink(const ElementIterator& at, const ExportPlan& plan, const ArticlePages& pages,
                        size_t fromPost, ValueEdit& edit, ArticleLink& link);

// The rewrite of links between articles of an export made for a site,
// its pages named once from the plan.
class ArticleLinks : public ArticleLinkRewrite {
public:
    explicit ArticleLinks(const ExportPlan& plan) : pages_(plan) {}
    bool rewrite(const ElementIterator& link, const SiteExport& site, UploadLinksObserver* observer,
                 ValueEdit& edit) override;

private:
    ArticlePages pages_;
};

#endif
