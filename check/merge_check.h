#ifndef ROZOVURAR_CHECK_MERGE_CHECK_H
#define ROZOVURAR_CHECK_MERGE_CHECK_H

#include <cstddef>
#include <string>
#include <unordered_map>

#include "check/item_room.h"
#include "export/kept_posts.h"
#include "export/post_items.h"

// What the check says about posts that become one, or none: records that
// list one page under other titles or dates, a post WordPress refuses for
// want of title and text, and one it merges with an earlier post of the
// same title and date.
class MergeCheck : private ItemRoom {
public:
    explicit MergeCheck(ItemCheckState& state) : ItemRoom(state) {}

    void itemStarting(const Post& post);
    // Told only of an item whose page was read.
    void itemEnded();

private:
    void noteMerge();
    void noteMergedListings(const Post& post);

    ExistingPosts existingPosts_;
    std::unordered_map<size_t, std::string> fileOfPost_;  // of the posts existingPosts_ holds
};

#endif
