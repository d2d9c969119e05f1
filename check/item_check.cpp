// The second pass of a check: the converter's export written to nowhere,
// its writers telling the check what each item receives and why. The
// check classifies what it hears; it decides nothing the converter
// decides. ItemChecker hears the writer and hands each hook to the rooms
// that listen to it (see item_room.h), in the order their findings are
// listed.
#include "check/item_check.h"

#include <string>
#include <string_view>

#include "check/article_page_check.h"
#include "check/check_state.h"
#include "check/comment_check.h"
#include "check/date_check.h"
#include "check/item_room.h"
#include "check/kept_items.h"
#include "check/media_check.h"
#include "check/merge_check.h"
#include "check/read_back.h"
#include "check/shown_text.h"
#include "check/size_check.h"
#include "check/term_check.h"
#include "check/unread_pages.h"
#include "export/export_observer.h"
#include "export/export_writer.h"
#include "export/post_items.h"
#include "extract/linked_file.h"
#include "platform/extract_files.h"

namespace {

// Owns the state that every room shares, plus one room of each kind. Each room holds references
// into state_, so the rooms can only be built after it.
class ItemChecker : public ExportObserver {
public:
    // The fields are built in the order they are declared. state_ comes before item_, comment_ and
    // the rooms, so those bind to a state that already exists. The plan is held by media_ and must
    // outlive the checker.
    ItemChecker(ExtractSeen& seen, const ExportPlan& plan)
        : seen_(seen),
          state_(seen),
          item_(state_.item),
          comment_(state_.comment),
          html_(seen.keepItems),
          terms_(state_),
          dates_(state_),
          merges_(state_),
          media_(state_, plan),
          sizes_(state_),
          comments_(state_),
          page_(state_),
          kept_(state_) {}

    // Counted by the term room across all items, so it is only meaningful after the whole export
    // has been written.
    size_t distinctTags() const { return terms_.distinctTags(); }

    void termWritten(TermKind kind, bool inList, const std::string& read, std::string_view written,
                     const std::string& nicename) override {
        // The name is compared as an XML reader would read it back from its CDATA, while `read` is
        // the name as the extract holds it.
        const std::string name = readBack(written, Escaping::cdata);
        checkWork([&] {
            kept_.termWritten(kind, inList, name, nicename);
            terms_.termWritten(kind, inList, read, name, nicename);
        });
    }

    void itemStarting(const Post& post, const LinkedFile& page, size_t index) override {
        checkWork([&] {
            // Resetting the whole record clears pageRead, comments and the texts left over from
            // the previous item.
            item_ = ItemBeingChecked{};
            html_ = HtmlReadBack(seen_.keepItems);  // none of a value cut short by a failure
            item_.index = index;
            item_.article = post.article;
            item_.page = &page;
            // post.article must point into seen_.list. For example, an article at
            // seen_.list.data() + 3 gives record 3, whose category page is pages[pageOfRecord[3]].
            const size_t record = static_cast<size_t>(post.article - seen_.list.data());
            item_.record = record;
            item_.categoryFile = seen_.pages[seen_.pageOfRecord[record]].file;
            // A page that was found is shown by its path relative to the extract; otherwise the
            // link itself is converted to UTF-8 and shown.
            item_.file = page.found ? shownFile(seen_, linkedFilePath(seen_.files.native, post.article->link, page))
                                    : pageTextInUtf8(post.article->link);
            // The rooms clear their own per-item state once the shared item record is set.
            dates_.itemStarting();
            sizes_.itemStarting();
            kept_.itemStarting();
            media_.itemStarting(post, page);
            merges_.itemStarting(post);
        });
    }

    void articleTextDropped(std::string_view dropped) override {
        checkWork([&] { page_.articleTextDropped(dropped); });
    }

    void articlePageRead(ElementIterator top) override {
        checkWork([&] {
            item_.pageRead = true;
            page_.articlePageRead(top);
        });
    }

    void valueWritten(Field field, std::string_view written, Escaping escaping) override {
        // A plain value's byte count is the count of its read-back text, unlike HTML, where the
        // two can differ.
        const std::string value = readBack(written, escaping);
        valueRead(field, value, value.size());
    }

    // A value as an XML reader reads it back, `bytes` long: the body and a
    // comment's content are whole only when items are kept, or when they
    // are a few bytes long (see HtmlReadBack).
    void valueRead(Field field, std::string_view readBack, uint64_t bytes) {
        checkWork([&] {
            switch (field) {
                case Field::title: item_.title = readBack; break;
                // Sets both the body and its byte count; bytes can exceed readBack's size when the
                // HTML read-back keeps only part of the value.
                case Field::body: item_.body = readBack, item_.bodyBytes = bytes; break;
                // An author starts a new comment and clears the previous comment's URL, date and
                // content, so the author must be written before the comment's other fields.
                case Field::commentAuthor: comment_ = CheckedComment{std::string(readBack), {}, {}, {}}; break;
                case Field::commentAuthorUrl: comment_.authorUrl = readBack; break;
                case Field::commentDate: comment_.date = readBack; break;
                case Field::commentContent: comment_.content = readBack; break;
                case Field::postDate: item_.postDate = readBack; break;
                // The item record does not hold these two fields; only kept_, below, records them.
                case Field::postName:
                case Field::pubDate: break;
            }
            // The rooms hear the field only after item_ and comment_ hold it, so each room sees
            // the current value.
            terms_.valueWritten(field, readBack);
            dates_.valueWritten(field, readBack);
            sizes_.valueWritten(field, readBack, bytes);
            kept_.valueWritten(field, readBack, bytes);
        });
    }

    void htmlPieceWritten(Field field, std::string_view written) override {
        // Each piece goes to the size check as it arrives and is also collected into the value
        // that htmlWritten passes on.
        sizes_.htmlPieceWritten(field, written);
        html_.add(written);
    }

    void htmlWritten(Field field) override {
        // Closes the collection; the size passed on counts every byte written, even when the kept
        // value is shorter.
        html_.end();
        valueRead(field, html_.value(), html_.size());
    }

    void bodyWritten(BodySource source) override {
        checkWork([&] {
            page_.bodyWritten(source);
            sizes_.bodyWritten();
        });
    }

    void postDateWritten(const PostDate& read, DateOutcome outcome) override { dates_.postDateWritten(read, outcome); }

    void commentWritten(const PageComment& comment, DateOutcome outcome) override {
        checkWork([&] {
            // Counts comments over the whole run, while item_.comments numbers them within the
            // item: an item's second comment is named "el comentario 2".
            ++seen_.report.summary.comments;
            const std::string number = "el comentario " + std::to_string(++item_.comments);
            comments_.authorWritten(number, comment);
            dates_.commentWritten(number, comment, outcome);
            // The size check is given the author as it was stored, not as it was read from the
            // page.
            const CommentCheck::StoredAuthor& author = comments_.authorStored(number);
            sizes_.commentWritten(number, author.storedBytes);
        });
    }

    void imageRebuilt(const ElementIterator& image, Repointing how, std::string_view value) override {
        checkWork([&] { media_.imageRebuilt(image, how, value); });
    }

    void linkRebuilt(const ElementIterator&, Repointing how, std::string_view value) override {
        checkWork([&] { media_.linkRebuilt(how, value); });
    }

    void articleLinkRebuilt(const ElementIterator&, const ArticleLink& link) override {
        checkWork([&] { media_.articleLinkRebuilt(link); });
    }

    void uploadReferenceLeftRelative(const ElementIterator& tag, const UploadReference& reference) override {
        checkWork([&] { media_.uploadReferenceLeftRelative(tag, reference); });
    }

    void uploadsWritten(const SiteExport& site) override {
        checkWork([&] { media_.uploadsWritten(site); });
    }

    void itemFailed(FailureKind kind) override {
        checkWork([&] {
            // A failed item whose page was not found is reported to the media room before the stop
            // is noted with the item's index.
            if (!item_.page->found) media_.pageNotFound();
            noteStop(seen_.report, item_.categoryFile, pageTextInUtf8(item_.article->title), kind, item_.index);
        });
    }

    void itemEnded() override {
        checkWork([&] {
            // Items whose page was never read skip the end handling, so a kept copy of such an
            // item stays incomplete.
            if (!item_.pageRead) return;
            kept_.itemEnded();
            merges_.itemEnded();
        });
    }

private:
    ExtractSeen& seen_;
    ItemCheckState state_;
    ItemBeingChecked& item_;
    CheckedComment& comment_;  // the comment being written
    // Collects the pieces of the HTML value being written; it is rebuilt as each item starts.
    HtmlReadBack html_;
    TermCheck terms_;
    DateCheck dates_;
    MergeCheck merges_;
    MediaCheck media_;
    SizeCheck sizes_;
    CommentCheck comments_;
    ArticlePageCheck page_;
    KeptItems kept_;
};

}  // namespace

void checkItems(ExtractSeen& seen) {
    const ExportPlan plan = planExport(seen.list, seen.files, seen.siteAddress);
    // The plan has already merged the records of each article, so this is the number of items
    // written.
    seen.report.summary.posts = plan.posts.size();
    ItemChecker checker(seen, plan);
    ExportWriter out(checker);
    ExportRunOptions run;
    run.textAfterZero = true;
    run.goOnAfterFailedItem = true;
    // The writer reports every hook to the checker; nothing is written anywhere else.
    writeExport(out, seen.list, plan, run);
    // Read only after the export, once every term has been heard.
    seen.report.summary.tags = checker.distinctTags();
    // Runs after the whole export, so the pages of every item have already been heard.
    checkWork([&] { noteUnreadPages(seen, plan.pages); });
}
