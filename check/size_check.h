#ifndef ROZOVURAR_CHECK_SIZE_CHECK_H
#define ROZOVURAR_CHECK_SIZE_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/item_room.h"
#include "export/wordpress_rules.h"

// What the check says about sizes: a value longer than the database
// column or packet that holds it (title, post name, text, a comment's
// author, address and content), and a text too large for older importers.
class SizeCheck : private ItemRoom {
public:
    explicit SizeCheck(ItemCheckState& state) : ItemRoom(state) {}

    void itemStarting() { bodyEscapes_ = 0; }
    void valueWritten(Field field, std::string_view readBack, uint64_t bytes);
    void htmlPieceWritten(Field field, std::string_view written);
    void bodyWritten();
    // `number` names the comment; its author takes `authorBytes` once
    // stored.
    void commentWritten(const std::string& number, size_t authorBytes);

private:
    uint64_t bodyEscapes_ = 0;  // bytes the database's escaping adds to the body
    uint64_t commentBytes_ = 0;
    LinkTagCounter commentLinks_;
};

#endif
