#ifndef ROZOVURAR_CHECK_MEDIA_CHECK_H
#define ROZOVURAR_CHECK_MEDIA_CHECK_H

#include <string>
#include <string_view>

#include "check/item_room.h"
#include "export/article_links.h"
#include "export/post_items.h"
#include "export/site_export.h"
#include "export/upload_links.h"
#include "export/upload_references.h"
#include "parser/queries.h"
#include "platform/extract_files.h"

// What the check says about where images and links point: a file in
// upload missing or found only by its letters' case, an image left
// pointing elsewhere, a link to another post's old page, an upload
// reference left relative, the files of an export made for a site, and a
// post's link repaired, or naming no page of the extract.
class MediaCheck : private ItemRoom {
public:
    MediaCheck(ItemCheckState& state, const ExportPlan& plan);

    void itemStarting(const Post& post, const LinkedFile& page);
    void imageRebuilt(const ElementIterator& image, Repointing how, std::string_view value);
    void linkRebuilt(Repointing how, std::string_view value);
    void articleLinkRebuilt(const ArticleLink& link);
    void uploadReferenceLeftRelative(const ElementIterator& tag, const UploadReference& reference);
    void uploadsWritten(const SiteExport& site);
    // The item's link found no page: the converter stops there.
    void pageNotFound();

private:
    void checkUploadFile(const std::string& rest, const char* what);
    void noteArticleLink(std::string_view href);
    void noteRepairedLink(const std::string& link);
    bool hasUploadDirectory();

    const ExportPlan& plan_;
    ExtractFiles& files_;
    bool uploadKnown_ = false, hasUpload_ = false;
    ArticlePages articlePages_;
};

#endif
