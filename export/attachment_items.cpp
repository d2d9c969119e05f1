#include "export/attachment_items.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include "chars/nfc.h"
#include "chars/windows1252.h"
#include "export/post_dates.h"
#include "export/post_items.h"
#include "export/wordpress_rules.h"

namespace {

// A title in UTF-8: a name stored in another encoding is read as
// Windows-1252, as the pages are, so that the file stays well-formed.
std::string titleInUtf8(const std::string& path) {
    std::string composed;
    if (composeUtf8(path, composed)) return path;
    return windows1252ToUtf8(path);
}

}  // namespace

bool writesAttachment(const UploadFile& file) {
    return file.found && file.firstPost != UploadFile::noPost && mayEnterLibrary(file.judged);
}

void writeAttachments(ExportWriter& out, const SiteExport& site) {
    const ExportPlan& plan = *site.plan;
    int postId = static_cast<int>(plan.posts.size());
    std::map<std::string, std::set<std::string>> titlesByDate;  // collation keys
    std::string date, title;
    for (const UploadFile& file : site.uploads.all) {
        if (!writesAttachment(file)) continue;
        ++postId;
        const Post& parent = plan.posts[file.firstPost];
        date.clear();
        appendPostDate(date, parent.article->date);
        std::set<std::string>& taken = titlesByDate[date];
        const std::string path = titleInUtf8(file.path);
        title = path;
        for (int copy = 2; !taken.insert(titleCollationKey(trimmedAsWordPress(title))).second; ++copy) {
            title = path + " (" + std::to_string(copy) + ")";
        }
        out.fixed("<item>\n"
                  "\t<title>").utf8Cdata(title).fixed("</title>\n"
                  "\t<link></link>\n"
                  "\t<dc:creator><![CDATA[admin]]></dc:creator>\n"
                  "\t<guid isPermaLink=\"false\">").text(file.url).fixed("</guid>\n"
                  "\t<description></description>\n"
                  "\t<content:encoded><![CDATA[]]></content:encoded>\n"
                  "\t<excerpt:encoded><![CDATA[]]></excerpt:encoded>\n"
                  "\t<wp:post_id>").number(postId).fixed("</wp:post_id>\n"
                  "\t<wp:post_date>").text(date).fixed("</wp:post_date>\n"
                  "\t<wp:comment_status>closed</wp:comment_status>\n"
                  "\t<wp:ping_status>closed</wp:ping_status>\n"
                  "\t<wp:post_name></wp:post_name>\n"
                  "\t<wp:status>inherit</wp:status>\n"
                  "\t<wp:post_parent>").number(static_cast<int>(file.firstPost + 1)).fixed("</wp:post_parent>\n"
                  "\t<wp:menu_order>0</wp:menu_order>\n"
                  "\t<wp:post_type>attachment</wp:post_type>\n"
                  "\t<wp:post_password></wp:post_password>\n"
                  "\t<wp:attachment_url>").text(file.url).fixed("</wp:attachment_url>\n"
                  "</item>\n");
    }
}

ImporterReplacements importerReplacements(const SiteUploads& uploads) {
    ImporterReplacements replaced;
    std::set<size_t, std::greater<size_t>> lengths;
    // The importer's url_remap: a later attachment's entry for the same
    // address takes the place of an earlier one's.
    const auto add = [&](std::string address, const UploadFile& file) {
        lengths.insert(address.size());
        replaced.byAddress.insert_or_assign(std::move(address), &file);
    };
    for (const UploadFile& file : uploads.all) {
        if (!writesAttachment(file)) continue;
        add(file.url, file);
        if (!file.judged.image) continue;
        // pathinfo's extension, which basename() cuts only from a longer name.
        const size_t slash = file.url.rfind('/');
        const size_t dot = file.url.rfind('.');
        if (dot != std::string::npos && dot > slash + 1) add(file.url.substr(0, dot), file);
    }
    replaced.lengths.assign(lengths.begin(), lengths.end());
    return replaced;
}

namespace {

// The longest replaced start of `file`'s URL that comes from another file.
const UploadFile* replacedStartOf(const UploadFile& file, const ImporterReplacements& replacements) {
    // Each start of the URL as long as some replaced address is looked up,
    // longest first: bounded by the files' names, whatever the page wrote.
    for (size_t length : replacements.lengths) {
        if (length > file.url.size()) continue;
        const auto found = replacements.byAddress.find(file.url.substr(0, length));
        if (found != replacements.byAddress.end() && found->second != &file) return found->second;
    }
    return nullptr;
}

}  // namespace

const UploadFile* brokenByImporter(const UploadFile& file, const ImporterReplacements& replacements) {
    if (!file.inBodies) return nullptr;
    if (!writesAttachment(file)) return replacedStartOf(file, replacements);
    // doc.pdf, then doc.pdf.jpg: the image's address less its extension is
    // the whole of the other's, and its entry came last.
    const auto own = replacements.byAddress.find(file.url);
    return own != replacements.byAddress.end() && own->second != &file ? own->second : nullptr;
}

const UploadFile* brokenIfRefused(const UploadFile& file, const ImporterReplacements& replacements) {
    if (!file.inBodies || !writesAttachment(file) || file.judged.entry == LibraryEntry::accepted) return nullptr;
    return replacedStartOf(file, replacements);
}
