#include "export/kept_posts.h"

#include "export/wordpress_rules.h"

namespace {

// WordPress's "no date".
constexpr std::string_view zeroDate = "0000-00-00 00:00:00";

}  // namespace

std::optional<ExistingPosts::Found> ExistingPosts::find(std::string_view title, const std::string& postDate) const {
    if (postDate == zeroDate) return std::nullopt;
    if (emptyToPhp(title)) {
        const auto sameDate = byDate_.find(postDate);
        if (sameDate == byDate_.end()) return std::nullopt;
        return sameDate->second;
    }
    // It looks for the title unslashed; the post is stored as it is.
    const bool slashed = title.find('\\') != std::string_view::npos;
    const std::string sought = titleCollationKey(trimmedAsWordPress(slashed ? unslashed(title) : std::string(title)));
    const auto same = byTitleAndDate_.find(postDate + '\n' + sought);
    if (same == byTitleAndDate_.end()) return std::nullopt;
    return same->second;
}

void ExistingPosts::add(std::string_view title, const std::string& postDate, size_t post, bool sure) {
    if (postDate == zeroDate) return;
    addTo(byDate_, postDate, post, sure);
    // A post titled "0" is stored so: a later "0 " or "0" and a zero-width
    // space is looked for as "0", and finds it.
    addTo(byTitleAndDate_, postDate + '\n' + titleCollationKey(trimmedAsWordPress(title)), post, sure);
}

void ExistingPosts::addTo(std::unordered_map<std::string, Found>& posts, std::string key, size_t post, bool sure) {
    const auto added = posts.emplace(std::move(key), Found{post, sure});
    if (!added.second && sure) added.first->second.sure = true;
}

std::vector<PostFate> postFates(const std::vector<PlannedPost>& posts) {
    std::vector<PostFate> fates;
    fates.reserve(posts.size());
    // Only posts of one date can find each other: the others need no
    // collation key, the costly part on long titles.
    std::unordered_map<std::string_view, size_t> postsOfDate;
    for (const PlannedPost& post : posts) {
        if (post.pageFound) ++postsOfDate[post.postDate];
    }
    ExistingPosts existing;
    for (size_t i = 0; i < posts.size(); ++i) {
        const PlannedPost& post = posts[i];
        if (!post.pageFound) {
            fates.push_back(PostFate::pageMissing);
            continue;
        }
        // wp_insert_post refuses a post with neither title nor content: the
        // content is known only once its page is read.
        const bool mayBeRefused = titleEmptyToWordPress(post.title);
        if (postsOfDate[post.postDate] == 1) {
            fates.push_back(mayBeRefused ? PostFate::mayBeRefused : PostFate::kept);
            continue;
        }
        const std::optional<ExistingPosts::Found> found = existing.find(post.title, post.postDate);
        if (found && found->sure) {
            fates.push_back(PostFate::merged);
            continue;
        }
        // Whether or not the earlier one arrived, once this one does a post
        // of this title and date surely exists.
        existing.add(post.title, post.postDate, i, !mayBeRefused);
        fates.push_back(found ? PostFate::mayBeMerged : mayBeRefused ? PostFate::mayBeRefused : PostFate::kept);
    }
    return fates;
}
