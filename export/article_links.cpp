#include "export/article_links.h"

#include <string>

#include "chars/ascii.h"
#include "export/post_items.h"
#include "export/upload_references.h"
#include "extract/linked_file.h"

ArticlePages::ArticlePages(const ExportPlan& plan) {
    const auto add = [&](const std::string& link, size_t post) {
        const auto added = postOfName_.emplace(pageNameOf(link), post);
        if (!added.second && added.first->second != post) added.first->second = severalPosts;
    };
    for (size_t post = 0; post < plan.posts.size(); ++post) {
        add(plan.posts[post].article->link, post);
        for (const Article* later : plan.posts[post].laterRecords) add(later->link, post);
    }
    postOfName_.erase(std::string());  // a link that climbs above the extract
}

std::optional<size_t> ArticlePages::postOf(const std::string& name) const {
    const auto found = postOfName_.find(name);
    if (found == postOfName_.end()) return std::nullopt;
    return found->second;
}

namespace {

// An address as a browser follows it: character references decoded, tabs
// and line ends dropped, control bytes and spaces at its ends too.
std::string addressAsRead(std::string_view written) {
    const std::string decoded = decodedAttributeValue(written);
    std::string address;
    for (char c : decoded) {
        if (c != '\t' && c != '\n' && c != '\r') address += c;
    }
    size_t start = 0;
    while (start < address.size() && static_cast<unsigned char>(address[start]) <= 0x20) ++start;
    while (address.size() > start && static_cast<unsigned char>(address.back()) <= 0x20) address.pop_back();
    return address.substr(start);
}

// Where the "#" part of a written value starts: its first "#" that is no
// part of a numeric reference ("&#35;" is one); npos when none.
size_t fragmentAt(std::string_view written) {
    for (size_t at = written.find('#'); at != std::string_view::npos; at = written.find('#', at + 1)) {
        if (at == 0 || written[at - 1] != '&') return at;
    }
    return std::string_view::npos;
}

// A place in a page as a browser read it, written back so that it cannot
// leave its attribute, however quoted: every ASCII sign but those an
// address keeps as a character reference.
void appendFragmentAsRead(std::string& out, std::string_view fragment) {
    for (char c : fragment) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || isAsciiAlnum(c) || std::string_view("-._~/?#%").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += "&#" + std::to_string(byte) + ";";
        }
    }
}

}  // namespace

bool rewriteArticleLink(const ElementIterator& at, const ExportPlan& plan, const ArticlePages& pages,
                        size_t fromPost, ValueEdit& edit, ArticleLink& link) {
    std::string_view written;
    if (!firstAttributeValue(at.text(), "href", written)) return false;
    const std::string address = addressAsRead(written);
    if (!isRelativeHref(address)) return false;
    const std::optional<size_t> post = pages.postOf(pageNameFrom(plan.posts[fromPost].article->link, address));
    if (!post) return false;
    link.href = written;
    if (*post == ArticlePages::severalPosts) {
        link.fate = ArticleLinkFate::severalPosts;
        return true;
    }
    link.post = *post;
    if (plan.fates[*post] != PostFate::kept) {
        link.fate = ArticleLinkFate::notKept;
        return true;
    }
    // ?name= would reach whichever post holds the name it was written
    // with, or none.
    if (!postNameStays(plan, *post)) {
        link.fate = ArticleLinkFate::renamed;
        return true;
    }
    link.fate = ArticleLinkFate::rewritten;
    // The query named nothing on a static page; the place in the page is
    // kept as written.
    edit.start = static_cast<size_t>(written.data() - at.text().data());
    edit.end = edit.start + written.size();
    edit.value = plan.siteAddress + "/?name=" + plan.postNames[*post];
    const size_t hash = address.find('#');
    if (hash != std::string::npos) {
        const size_t fragment = fragmentAt(written);
        // As written, unless a character reference ("&#35;") starts it
        // sooner.
        if (fragment != std::string_view::npos &&
            decodedAttributeValue(written.substr(0, fragment)).find('#') == std::string::npos) {
            edit.value.append(written.substr(fragment));
        } else {
            appendFragmentAsRead(edit.value, std::string_view(address).substr(hash));
        }
    }
    return true;
}

bool ArticleLinks::rewrite(const ElementIterator& link, const SiteExport& site, UploadLinksObserver* observer,
                           ValueEdit& edit) {
    if (!equalsIgnoringAsciiCase(link.tagName(), "a")) return false;
    ArticleLink named;
    if (!rewriteArticleLink(link, *site.plan, pages_, site.post, edit, named)) return false;
    if (observer) observer->articleLinkRebuilt(link, named);
    return named.fate == ArticleLinkFate::rewritten;
}
