/*
 * Keeps a copy of each item, as it was read back, in the report's items, but only when the
 * settings ask for items to be kept. itemStarting appends a new CheckedItem, and every later hook
 * fills in the last one. That means itemStarting must come first for each item, and the item
 * counts as complete only if itemEnded runs.
 */
#include "check/kept_items.h"

void KeptItems::itemStarting() {
    if (settings_.keepItems) made_.report.items.emplace_back();
}

void KeptItems::termWritten(TermKind kind, bool inList, std::string_view name, const std::string& nicename) {
    const bool category = kind == TermKind::category;
    // Only terms written outside a list are kept, as the item's own categories and tags.
    if (settings_.keepItems && !inList) {
        (category ? checked().categories : checked().tags).push_back({std::string(name), nicename});
    }
}

void KeptItems::valueWritten(Field field, std::string_view readBack, uint64_t bytes) {
    if (!settings_.keepItems) return;
    CheckedItem& item = checked();
    switch (field) {
        case Field::title: item.title = readBack; break;
        case Field::pubDate: item.pubDate = readBack; break;
        case Field::postDate: item.postDate = readBack; break;
        case Field::postName: item.postName = readBack; break;
        case Field::body: item.bodyBytes = bytes; break;
        // Pushes a copy of the comment the checker has filled in so far, so the content must be
        // the last field written for a comment.
        case Field::commentContent: item.comments.push_back(comment_); break;
        case Field::commentAuthor:
        case Field::commentAuthorUrl:
        case Field::commentDate: break;
    }
}

void KeptItems::itemEnded() {
    if (settings_.keepItems) checked().complete = true;
}
