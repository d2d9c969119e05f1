#include "check/unread_pages.h"

#include <set>
#include <string>
#include <utility>

#include "chars/ascii.h"
#include "check/unread_text.h"
#include "extract/extract_layout.h"
#include "extract/page_loader.h"
#include "extract/page_markup.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/failure.h"
#include "platform/names.h"

namespace {

using Identity = std::pair<unsigned long long, unsigned long long>;
Identity keyOf(const FileIdentity& identity) { return {identity.volume, identity.index}; }

// Where a directory of the walk stands: its Windows path below the extract
// ("" for the extract itself), whether it lies below a temas, and whether
// it is the one the converter lists its category pages from (Linux may
// hold a Temas beside it).
struct Place {
    ExtractPath relative;
    NativePath native;  // as the find from its parent gave it
    bool inCategoryFolder;
    bool listsCategoryPages;
};

void noteCategoryFolderFile(ExtractSeen& seen, const NativePath& native) {
    const std::string text = wholeText(native);
    if (text.empty()) return;
    const std::string file = shownFile(seen, native);
    for (const std::string& title : unreadBlockTitles(text)) {
        addFinding(seen, itemFindingList, FindingKind::blockNotRead, file, titleOfBlock(title),
                   "el fichero no se lee como página de categoría (solo se leen los " + std::string(categoryFolder) +
                       "/*" + std::string(categorySuffix) + "): el bloque no llega");
    }
}

void noteUnlistedPage(ExtractSeen& seen, const NativePath& native) {
    std::string text;
    try {
        text = loadNativePage(native);
    } catch (const Failure&) {
        return;
    }
    const ParsedPage page(std::move(text));
    ElementIterator body = pageTop(page);
    if (!findElement(articleBody.tag, articleBody.selector, body)) return;
    addFinding(seen, itemFindingList, FindingKind::pageNotListed, shownFile(seen, native), titleOfBlock(""),
               "la página tiene div \"textoarticulo\" pero ningún bloque de una página de categoría la enlaza: no "
               "llega a WordPress");
}

bool isPageName(const std::string& name) {
    return endsWithIgnoringAsciiCase(name, ".htm") || endsWithIgnoringAsciiCase(name, ".html");
}

}  // namespace

void noteUnreadPages(ExtractSeen& seen, const std::vector<LinkedFile>& articlePages) {
    // A stop before any item (no category page, or one that cannot be
    // read) is a loss of its own, and the pages a listing not read would
    // link to cannot be told.
    const bool listingsRead = !seen.report.stop || seen.report.stop->post;
    std::set<Identity> read;
    for (const LinkedFile& page : articlePages) {
        if (page.found) read.insert(keyOf(page.identity));
    }
    for (const CategoryPageSeen& page : seen.pages) {
        if (page.identified) read.insert(keyOf(page.identity));
    }
    FileIdentity identity;
    ExtractFiles& files = seen.files;
    std::set<Identity> walked;
    if (!identifyFile(files.native.text, identity)) return;
    walked.insert(keyOf(identity));
    NativePath categoryPages;
    if (findExtractDirectory(files, ExtractPath{std::string(categoryFolder)}, categoryPages) != ExtractEntry::found) {
        categoryPages = NativePath();
    }
    // Depth first, without recursion: an extract may nest deeply.
    // Each entry is found from its directory, not from the extract: a deep
    // chain of directories costs its length, not its square.
    std::vector<Place> pending{{ExtractPath(), files.native, false, false}};
    while (!pending.empty()) {
        const Place place = std::move(pending.back());
        pending.pop_back();
        std::vector<DirectoryEntry> entries;
        if (!listExtractDirectory(files, place.native, entries)) continue;
        std::vector<Place> below;
        for (const DirectoryEntry& entry : entries) {
            // A name Windows cannot hold names nothing the converter finds.
            if (entry.windowsName.find_first_of("\\/") != std::string::npos) continue;
            const std::string lowered = asciiLowered(entry.windowsName);
            if (place.relative.text.empty() && lowered == uploadFolder) continue;
            const ExtractPath relative = extractPathIn(place.relative, entry.windowsName);
            const bool categoryFolderHere = place.relative.text.empty() && lowered == categoryFolder;
            NativePath found;
            if (findExtractEntryIn(files, place.native, entry.windowsName, true, found, identity) ==
                ExtractEntry::found) {
                if (identifyFile(found.text, identity) && walked.insert(keyOf(identity)).second) {
                    below.push_back({relative, found, place.inCategoryFolder || categoryFolderHere,
                                     categoryFolderHere && found == categoryPages});
                }
                continue;
            }
            if (findExtractEntryIn(files, place.native, entry.windowsName, false, found, identity) !=
                    ExtractEntry::found ||
                !read.insert(keyOf(identity)).second) {
                continue;
            }
            if (place.inCategoryFolder) {
                // Those the scan lists are its pages, read or reported by it.
                const bool listed = place.listsCategoryPages &&
                                    endsWithIgnoringAsciiCase(entry.windowsName, std::string(categorySuffix));
                if (!listed) noteCategoryFolderFile(seen, found);
            } else if (listingsRead && isPageName(entry.windowsName)) {
                noteUnlistedPage(seen, found);
            }
        }
        // Walked in listing order.
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
}
