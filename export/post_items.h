#ifndef ROZOVURAR_EXPORT_POST_ITEMS_H
#define ROZOVURAR_EXPORT_POST_ITEMS_H

#include <deque>
#include <string>
#include <vector>

#include "export/export_writer.h"
#include "export/kept_posts.h"
#include "extract/article.h"
#include "extract/linked_file.h"

// One post: an article page listed by one record or several. It has the
// first record's title, date and link, the distinct categories of all its
// records in list order, and their tags: the first record's as they are,
// then each of a later record's tags that is not among them yet.
struct Post {
    const Article* article;  // the first record
    std::vector<std::string> categories;
    const std::vector<std::string>* tags;      // the first record's, or those gathered in the plan
    std::vector<const Article*> laterRecords;  // in list order; none for most posts
    // Those whose own link found the page only once repaired (see
    // LinkedFile::repaired).
    std::vector<const Article*> repairedLater;
};

// What an export of a list will write, known before any file is created:
// its posts, in the order of their first records, and the page of each
// post's link (see findLinkedFile). Records whose links find the same
// page, by file identity, are one post; records whose link finds none are
// one post only with the same link, title and date.
struct ExportPlan {
    std::vector<Post> posts;
    std::vector<LinkedFile> pages;
    // The run's files of the extract, where the pages lie (see
    // linkedFilePath) and every later find looks too.
    ExtractFiles* files = nullptr;
    std::deque<std::vector<std::string>> gatheredTags;  // the tags of posts of several records
    // The WordPress site the export is made for (see readSiteAddress);
    // empty when none was given.
    std::string siteAddress;
    // With a site address only, per post: the name it is written with
    // (see UniquePostNames), and what WordPress does with it.
    std::vector<std::string> postNames;
    std::vector<PostFate> fates;
    // With a site address only, per post: the name WordPress stores for it
    // (see storedPostNames) when every post that may arrive does, and when
    // only the posts surely kept do; empty for a post that does not arrive.
    std::vector<std::string> storedNames, storedNamesOfKeptOnly;
};
// Whether WordPress stores post `post` of an export made for a site under
// the name it is written with, whichever of the posts it may merge or
// refuse arrive.
bool postNameStays(const ExportPlan& plan, size_t post);

ExportPlan planExport(const ArticleList& list, ExtractFiles& files, const std::string& siteAddress = "");

// The whole export document: header, category list, one item per post
// (its body and comments read from its page), end. A post whose link names
// no page fails with "Fichero no encontrado" after its head and tags are
// written, as does a page that cannot be read, unless `run` goes on.
void writeExport(ExportWriter& out, const ArticleList& list, const ExportPlan& plan,
                 const ExportRunOptions& run = ExportRunOptions());

#endif
