#ifndef ROZOVURAR_CHECK_DATE_CHECK_H
#define ROZOVURAR_CHECK_DATE_CHECK_H

#include <string>
#include <string_view>

#include "check/item_room.h"
#include "export/post_dates.h"
#include "extract/comment_reader.h"

// A date as a report shows it: day/month/year hour:minute, unpadded.
std::string shownDate(const PostDate& d);

// What the check says about dates: a post's date WordPress schedules,
// carries or cannot hold, and a comment's date lost or carried.
class DateCheck : private ItemRoom {
public:
    explicit DateCheck(ItemCheckState& state);

    void itemStarting();
    void postDateWritten(const PostDate& read, DateOutcome outcome);
    void valueWritten(Field field, std::string_view readBack);
    // `number` names the comment in its findings.
    void commentWritten(const std::string& number, const PageComment& comment, DateOutcome outcome);

private:
    void notePostDate(std::string_view written);

    std::string now_;  // in the post date's form
    // The item's post date as read, and what became of it once written.
    PostDate dateRead_;
    DateOutcome dateOutcome_ = DateOutcome::asRead;
};

#endif
