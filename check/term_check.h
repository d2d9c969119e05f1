#ifndef ROZOVURAR_CHECK_TERM_CHECK_H
#define ROZOVURAR_CHECK_TERM_CHECK_H

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

#include "check/item_room.h"

// What the check says about names: a category's or tag's name WordPress
// refuses, alters, finds too long or suffixes, and a title that arrives
// as markup.
class TermCheck : private ItemRoom {
public:
    explicit TermCheck(ItemCheckState& state) : ItemRoom(state) {}

    size_t distinctTags() const { return tags_.named.size(); }

    void termWritten(TermKind kind, bool inList, const std::string& read, std::string_view name,
                     const std::string& nicename);
    void valueWritten(Field field, std::string_view readBack);

private:
    struct Terms {
        std::unordered_set<std::string_view> named;  // views of `names`
        std::deque<std::string> names;
        // A plain nicename, or one as WordPress cuts it -> the name holding it.
        std::map<std::string, std::string> holderOf;
    };

    Terms categories_, tags_;
};

#endif
