#ifndef ROZOVURAR_CHECK_KEPT_ITEMS_H
#define ROZOVURAR_CHECK_KEPT_ITEMS_H

#include <cstdint>
#include <string>
#include <string_view>

#include "check/item_room.h"

// Every item as the export holds it, kept in the report when asked for
// (CheckReport::items). It lists no finding.
class KeptItems : private ItemRoom {
public:
    explicit KeptItems(ItemCheckState& state) : ItemRoom(state) {}

    void itemStarting();
    void termWritten(TermKind kind, bool inList, std::string_view name, const std::string& nicename);
    void valueWritten(Field field, std::string_view readBack, uint64_t bytes);
    void itemEnded();

private:
    CheckedItem& checked() { return made_.report.items.back(); }
};

#endif
