// The first pass of a check: the converter's scan of the category pages,
// told to an observer that notes the article blocks it skips, borrows from
// or never reaches.
#include <algorithm>
#include <vector>

#include "check/check_state.h"
#include "check/shown_text.h"
#include "extract/category_scan.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/file_identity.h"
#include "platform/names.h"
#include "platform/paths.h"

namespace {

const char* whySkipped(const BlockVisit& visit) {
    switch (visit.linkGap) {
        case LinkGap::noHeadingLink: return "el bloque no tiene un h2 con un enlace a dentro";
        case LinkGap::noHref: return "el enlace del título no tiene href";
        case LinkGap::notRelative: return "el href del título no empieza por \"../\"";
        case LinkGap::bareParent: return "el href del título es \"../\" y nada más";
        case LinkGap::none: break;
    }
    switch (visit.titleGap) {
        case TitleGap::noText: return "el enlace del título está vacío";
        case TitleGap::elementFirst: return "el enlace del título empieza por una etiqueta, no por texto";
        case TitleGap::noHeadingLink:
        case TitleGap::none: break;
    }
    return "el bloque no tiene enlace o título";
}

void add(CategoryPageSeen& page, FindingKind kind, const std::string& title, const std::string& detail) {
    page.findings.push_back({kind, page.file, pageTextInUtf8(title), detail});
}

// Every article block of text no reader sees: after a page's first zero
// byte, or in a page the converter never opens.
void noteUnreadBlocks(CategoryPageSeen& page, std::string text, const char* why) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    const ParsedPage parsed(std::move(text));
    std::vector<ElementIterator> blocks;
    findEveryArticleBlock(parsed, blocks);
    for (const ElementIterator& block : blocks) add(page, FindingKind::blockNotRead, readTitle(block), why);
}

class CategoryChecker : public CategoryScanObserver {
public:
    explicit CategoryChecker(ExtractSeen& seen) : seen_(seen) {}

    bool wantsDetail() const override { return true; }

    void pageScanned(const std::string& path, const std::string& category, const ParsedPage& page,
                     const std::vector<BlockVisit>& visits, size_t firstRecord, const std::string& dropped) override {
        CategoryPageSeen& seenPage = startPage(path);
        seen_.pageOfCategory.emplace(category, seen_.pages.size() - 1);
        seen_.report.summary.blocks += visits.size();

        // Visited blocks are some of the blocks the selector takes, in the
        // same order: every other one is never read.
        std::vector<ElementIterator> blocks;
        findEveryArticleBlock(page, blocks);
        size_t next = 0;
        size_t record = firstRecord;
        for (const ElementIterator& block : blocks) {
            if (next < visits.size() && visits[next].block == block) {
                const BlockVisit& visit = visits[next++];
                if (visit.appended) {
                    checkRecord(seenPage, visit, seen_.list[record++]);
                } else {
                    add(seenPage, FindingKind::blockSkipped, readTitle(block), whySkipped(visit));
                }
            } else {
                add(seenPage, FindingKind::blockNotRead, readTitle(block),
                    "el bloque está anidado en otro o no sigue al primero como hermano: el conversor no lo visita");
            }
        }
        if (!dropped.empty()) {
            noteUnreadBlocks(seenPage, dropped, "el bloque va detrás de un byte cero: el conversor no lee nada después");
        }
        endPage();
    }

    bool carriesOnAfter(const std::string& path, FailureKind kind) override {
        CategoryPageSeen& seenPage = open_ ? seen_.pages.back() : startPage(path);
        noteStop(seen_.report, seenPage.file, "", kind, std::nullopt);
        endPage();
        return true;
    }

private:
    CategoryPageSeen& startPage(const std::string& path) {
        CategoryPageSeen page;
        page.native = nativePath(path);
        page.file = shownFile(seen_, page.native);
        seen_.pages.push_back(std::move(page));
        ++seen_.report.summary.categories;
        open_ = true;
        return seen_.pages.back();
    }

    // Records appended while the page was read belong to it.
    void endPage() {
        seen_.pageOfRecord.resize(seen_.list.size(), seen_.pages.size() - 1);
        open_ = false;
    }

    void checkRecord(CategoryPageSeen& page, const BlockVisit& visit, const Article& article) {
        if (visit.tagsParagraph.valid() && !article.tags.empty() && !liesWithin(visit.tagsParagraph, visit.block)) {
            add(page, FindingKind::borrowedTags, article.title,
                "las etiquetas salen de un párrafo \"tags\" posterior al bloque: " + pageTextInUtf8(article.tags));
        }
        if (!visit.dated) {
            add(page, FindingKind::noDate, article.title,
                "no se leyó línea de fecha: WordPress le pondrá la fecha de la importación");
            return;
        }
        if (!liesWithin(visit.dateLine.block, visit.block)) {
            add(page, FindingKind::borrowedDate, article.title,
                "la fecha sale de un bloque \"infoadicional\" posterior al bloque");
        }
        if (!visit.dateLine.monthNamed) {
            add(page, FindingKind::datePartial, article.title, "el mes no es ninguno de los doce nombres: se toma 0");
        } else if (!visit.dateLine.digitsInEveryNumber) {
            add(page, FindingKind::datePartial, article.title, "un número de la fecha no tiene cifras: se toma 0");
        }
    }

    ExtractSeen& seen_;
    bool open_ = false;  // a page was started and not ended
};

// Two entries of temas whose names read alike on Windows (one stored in
// UTF-8, one in Windows-1252) are one category page to the converter, which
// reads one of them twice and never the other.
void noteUnreadCategoryPages(ExtractSeen& seen) {
    const std::string temas = nativePath(seen.directory + "\\temas");
    std::vector<DirectoryEntry> entries;
    if (!listDirectory(temas, entries)) return;
    std::vector<FileIdentity> read;
    for (const CategoryPageSeen& page : seen.pages) {
        FileIdentity identity;
        if (identifyFile(page.native, identity)) read.push_back(identity);
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return listsBefore(a.windowsName, b.windowsName); });
    for (const DirectoryEntry& entry : entries) {
        if (!endsWithIgnoringAsciiCase(entry.windowsName, ".php.htm")) continue;
        const std::string native = nativeEntryPath(temas, entry.bytes);
        FileIdentity identity;
        if (!identifyFile(native, identity) || std::find(read.begin(), read.end(), identity) != read.end()) continue;
        CategoryPageSeen page;
        page.native = native;
        page.file = shownFile(seen, native);
        try {
            noteUnreadBlocks(page, loadNativePage(native),
                             "la página se llama en Windows como otra de temas: el conversor lee aquella dos veces "
                             "y esta nunca");
        } catch (...) {
            continue;  // not a page that can be read: nothing in it to lose
        }
        seen.pages.push_back(std::move(page));
    }
}

}  // namespace

void checkCategoryPages(ExtractSeen& seen) {
    CategoryChecker checker(seen);
    try {
        scanCategoryPages(seen.list, seen.directory, checker);
    } catch (const Failure& failure) {
        // Only the want of any category page stops the scan itself.
        noteStop(seen.report, "temas", "", failure.kind, std::nullopt);
        return;
    }
    noteUnreadCategoryPages(seen);
}
