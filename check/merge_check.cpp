#include "check/merge_check.h"

#include <optional>
#include <set>

#include "check/date_check.h"
#include "check/shown_text.h"
#include "export/wordpress_rules.h"

void MergeCheck::itemStarting(const Post& post) { noteMergedListings(post); }

void MergeCheck::itemEnded() {
    // wp_insert_post refuses a post with neither title nor content.
    if (titleEmptyToWordPress(item_.title) && item_.bodyBytes <= item_.body.size() &&
        contentEmptyToWordPress(item_.body)) {
        add(FindingKind::wordpressRefuses, item_.file,
            "título en blanco y texto vacío: WordPress no importa la entrada");
        return;  // nothing arrives for a later post to merge with
    }
    noteMerge();
}

// post_exists, which the importer asks before each post (see
// ExistingPosts): the check knows which earlier posts were refused.
void MergeCheck::noteMerge() {
    const std::optional<ExistingPosts::Found> earlier = existingPosts_.find(item_.title, item_.postDate);
    if (earlier) {
        add(FindingKind::wordpressMerges, item_.file,
            std::string(emptyToPhp(item_.title) ? "sin título y con la misma fecha (" : "mismo título y fecha (") +
                item_.postDate + ") que la entrada de " + fileOfPost_[earlier->post] +
                ": WordPress se queda con aquella");
        return;
    }
    existingPosts_.add(item_.title, item_.postDate, item_.index);
    fileOfPost_.emplace(item_.index, item_.file);
}

// Records that list one page under another title or date are written
// as the first: the titles and dates they had are not in the export.
void MergeCheck::noteMergedListings(const Post& post) {
    const Article& first = *post.article;
    std::set<std::string> known;
    std::string dropped;
    for (const Article* record : post.laterRecords) {
        if (record->title == first.title && record->date == first.date) continue;
        std::string shown = "\"" + pageTextInUtf8(record->title) + "\"";
        if (!(record->date == first.date)) shown += " (" + shownDate(record->date) + ")";
        if (!known.insert(shown).second) continue;
        dropped += dropped.empty() ? "" : ", ";
        dropped += shown;
    }
    if (dropped.empty()) return;
    add(FindingKind::listingsMerged, item_.file,
        "la página aparece en los listados con otro título o fecha: llega una sola entrada, \"" +
            pageTextInUtf8(first.title) + "\" (" + shownDate(first.date) + "); se descartan " + dropped);
}
