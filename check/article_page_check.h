#ifndef ROZOVURAR_CHECK_ARTICLE_PAGE_CHECK_H
#define ROZOVURAR_CHECK_ARTICLE_PAGE_CHECK_H

#include <string_view>

#include "check/item_room.h"
#include "parser/queries.h"

// What the check says about an article's page as the readers take it:
// text and comments after a zero byte, its encoding, comments and pieces
// written almost as the readers want them, and a body missing or empty.
class ArticlePageCheck : private ItemRoom {
public:
    explicit ArticlePageCheck(ItemCheckState& state) : ItemRoom(state) {}

    void articleTextDropped(std::string_view dropped);
    void articlePageRead(ElementIterator top);
    void bodyWritten(BodySource source);
};

#endif
