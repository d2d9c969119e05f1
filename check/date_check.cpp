/*
 * Checks dates as each item is written. The constructor fixes a reference time. itemStarting
 * clears the post date noted for the previous item, postDateWritten records the date as read and
 * its outcome, and valueWritten then judges the written post date against both. Comments are
 * judged on their own in commentWritten, from their own read date and outcome, and may also report
 * losses from how the date was spelled.
 */
#include "check/date_check.h"

#include <ctime>

#include "chars/ascii.h"
#include "check/date_spelling.h"
#include "check/shown_text.h"
#include "export/calendar_date.h"

// No padding, so 5 July 2008 at 08:05 shows as 5/7/2008 8:5.
std::string shownDate(const PostDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

DateCheck::DateCheck(ItemCheckState& state) : ItemRoom(state) {
    // Now, as a post date is written, a minute on: the site's zone is
    // not known here, and WordPress's own is UTC until set.
    const CalendarMinute minute = calendarMinute(static_cast<int64_t>(std::time(nullptr)) / 60 + 1);
    appendPostDate(now_, PostDate{minute.day, minute.month, static_cast<int32_t>(minute.year), minute.hour,
                                  minute.minute});
}

void DateCheck::itemStarting() {
    // Cleared so that an item with no post date of its own is not judged by the previous item's.
    dateRead_ = PostDate{};
    dateOutcome_ = DateOutcome::asRead;
}

void DateCheck::postDateWritten(const PostDate& read, DateOutcome outcome) {
    dateRead_ = read;
    dateOutcome_ = outcome;
}

void DateCheck::valueWritten(Field field, std::string_view readBack) {
    if (field == Field::postDate) notePostDate(readBack);
}

void DateCheck::notePostDate(std::string_view written) {
    // wp_insert_post schedules a post dated a minute or more after
    // now ("future") instead of publishing it.
    if (dateOutcome_ != DateOutcome::none && written > now_) {
        add(FindingKind::dateFuture, item_.categoryFile,
            "fecha " + std::string(written) + ": WordPress la importa como programada, sin publicar");
    }
    // A carried or lost date is reported only for a record whose date line was read whole, indexed
    // by the item's record.
    if (dateOutcome_ == DateOutcome::carried && found_.dateReadWhole[item_.record]) {
        add(FindingKind::dateCarried, item_.categoryFile,
            "fecha leída " + shownDate(dateRead_) + ", escrita " + std::string(written));
    } else if (dateOutcome_ == DateOutcome::none && found_.dateReadWhole[item_.record]) {
        add(FindingKind::dateLost, item_.categoryFile,
            "el año de la fecha " + shownDate(dateRead_) +
                " no está entre 1 y 9999: WordPress le pondrá la fecha de la importación");
    }
}

void DateCheck::commentWritten(const std::string& number, const PageComment& comment, DateOutcome outcome) {
    // A date counts as written only when it has a source and text beyond blank bytes; a date that
    // is written but not read whole is reported before the year and carry cases.
    const bool dateWritten = comment.dateSource != CommentDateSource::none && !onlyBlankBytes(comment.dateText);
    if (dateWritten && !comment.dateReadWhole) {
        add(FindingKind::dateLost, item_.file,
            number + ": la fecha \"" + pageTextInUtf8(comment.dateText) +
                "\" no se lee como \"10/07/2008 08:00\": llega como " + comment_.date);
    } else if (dateWritten && outcome == DateOutcome::none) {
        add(FindingKind::dateLost, item_.file,
            number + ": el año de la fecha " + shownDate(comment.date) + " no está entre 1 y 9999");
    } else if (outcome == DateOutcome::carried) {
        add(FindingKind::dateCarried, item_.file,
            number + ": fecha leída " + shownDate(comment.date) + ", escrita " + comment_.date);
    }
    // Spelling losses are looked for only in dates read whole, after whichever finding above
    // applied.
    if (dateWritten && comment.dateReadWhole) {
        const DateSpelling spelling = commentDateSpelling(comment.dateText);
        for (const std::string& loss : dateSpellingLosses(comment.date, spelling)) {
            add(FindingKind::dateLost, item_.file, number + ": " + loss);
        }
    }
}
