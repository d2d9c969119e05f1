#ifndef ROZOVURAR_CHECK_COMMENT_CHECK_H
#define ROZOVURAR_CHECK_COMMENT_CHECK_H

#include <cstddef>
#include <string>
#include <unordered_map>

#include "check/item_room.h"
#include "extract/comment_reader.h"

// What the check says about a comment's author: lost with a name written
// without a link, missing, or altered as WordPress stores it.
class CommentCheck : private ItemRoom {
public:
    explicit CommentCheck(ItemCheckState& state) : ItemRoom(state) {}

    // A comment author as WordPress stores it (the pre_comment_author_name
    // filters are those of a term's name).
    struct StoredAuthor {
        bool asWritten = true;
        std::string arrives;
        size_t storedBytes = 0;
    };

    // `number` names the comment in its findings.
    void authorWritten(const std::string& number, const PageComment& comment);
    // wp_filter_comment, which the importer runs on each comment, cleans
    // its author as a term's name: told when it arrives otherwise.
    const StoredAuthor& authorStored(const std::string& number);

private:
    const StoredAuthor& storedAuthor(const std::string& author);

    // Worked out once per author: a blog's readers comment again and again.
    std::unordered_map<std::string, StoredAuthor> authors_;
};

#endif
