#ifndef ROZOVURAR_CHECK_ITEM_ROOM_H
#define ROZOVURAR_CHECK_ITEM_ROOM_H

// What the rooms of the item check share. The check of the export's items
// is split by kind of finding, each kind in a room of its own (terms,
// dates, merges, media and links, sizes, comments, the article page, the
// kept items); ItemChecker hears the writer and tells each room what it
// listens to, in the order in which their findings are listed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/check_state.h"
#include "check/findings.h"
#include "export/export_observer.h"
#include "extract/article.h"
#include "extract/linked_file.h"

// The item being written, as far as more than one room needs it. Set anew
// as each item starts.
struct ItemBeingChecked {
    size_t index = 0, record = 0;
    const Article* article = nullptr;
    const LinkedFile* page = nullptr;
    std::string file, categoryFile, postDate, title, body;
    uint64_t bodyBytes = 0;
    bool pageRead = false;
    size_t comments = 0;  // written
};

// The state the rooms share: how the check runs, what the first pass
// found, the report being made, the item at hand, and the comment being
// written, as read back.
struct ItemCheckState {
    explicit ItemCheckState(ExtractSeen& seen) : settings(seen), files(seen.files), found(seen), made(seen) {}
    const CheckSettings& settings;
    ExtractFiles& files;  // the run's one, whose listings every find shares
    FirstPassFound& found;
    ReportBeingMade& made;
    ItemBeingChecked item;
    CheckedComment comment;
};

// A room of the item check: it sees the shared state under the names every
// room uses, and lists its findings about the item at hand.
class ItemRoom {
protected:
    explicit ItemRoom(ItemCheckState& state)
        : settings_(state.settings),
          found_(state.found),
          made_(state.made),
          item_(state.item),
          comment_(state.comment) {}

    void add(FindingKind kind, const std::string& file, std::string_view detail) {
        addFinding(made_, itemFindingList, kind, file, titleOfRecord(item_.article), detail);
    }

    const CheckSettings& settings_;
    FirstPassFound& found_;
    ReportBeingMade& made_;
    ItemBeingChecked& item_;
    CheckedComment& comment_;
};

#endif
