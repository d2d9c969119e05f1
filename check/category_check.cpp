// The first pass of a check: each category page as the converter's scan
// reads it, and the article blocks the scan visits or never reaches.
#include <new>
#include <vector>

#include "check/check_state.h"
#include "check/shown_text.h"
#include "extract/category_scan.h"
#include "extract/page_loader.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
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

class PageChecker {
public:
    PageChecker(ExtractSeen& seen, CategoryPageSeen& page) : seen_(seen), page_(page) {}

    void check(const ParsedPage& parsed, const std::string& category) {
        size_t record = seen_.list.size();
        std::vector<BlockVisit> visits;
        scanArticleBlocks(seen_.list, pageTop(parsed), category, &visits);
        seen_.report.summary.blocks += visits.size();

        // Visited blocks are some of the blocks the selector takes, in the
        // same order: every other one is never read.
        std::vector<ElementIterator> blocks;
        findEveryElement("div", "class=articulo", parsed, blocks);
        size_t next = 0;
        for (const ElementIterator& block : blocks) {
            if (next < visits.size() && visits[next].block == block) {
                const BlockVisit& visit = visits[next++];
                if (visit.appended) {
                    checkRecord(visit, seen_.list[record++]);
                } else {
                    add(FindingKind::blockSkipped, readTitle(block), whySkipped(visit));
                }
            } else {
                add(FindingKind::blockNotRead, readTitle(block),
                    "el bloque está anidado en otro o no sigue al primero como hermano: el conversor no lo visita");
            }
        }
    }

private:
    void checkRecord(const BlockVisit& visit, const Article& article) {
        if (visit.tagsParagraph.valid() && !article.tags.empty() && !liesWithin(visit.tagsParagraph, visit.block)) {
            add(FindingKind::borrowedTags, article.title,
                "las etiquetas salen de un párrafo \"tags\" posterior al bloque: " + pageTextInUtf8(article.tags));
        }
        if (!visit.dated) {
            add(FindingKind::noDate, article.title,
                "no se leyó línea de fecha: WordPress le pondrá la fecha de la importación");
            return;
        }
        if (!liesWithin(visit.dateLine.block, visit.block)) {
            add(FindingKind::borrowedDate, article.title,
                "la fecha sale de un bloque \"infoadicional\" posterior al bloque");
        }
        if (!visit.dateLine.monthNamed) {
            add(FindingKind::datePartial, article.title, "el mes no es ninguno de los doce nombres: se toma 0");
        } else if (!visit.dateLine.digitsInEveryNumber) {
            add(FindingKind::datePartial, article.title, "un número de la fecha no tiene cifras: se toma 0");
        }
    }

    void add(FindingKind kind, const std::string& title, const std::string& detail) {
        page_.findings.push_back({kind, page_.file, pageTextInUtf8(title), detail});
    }

    ExtractSeen& seen_;
    CategoryPageSeen& page_;
};

}  // namespace

void checkCategoryPages(ExtractSeen& seen) {
    const std::vector<std::string> paths = listCategoryPages(seen.directory);
    seen.report.summary.categories = paths.size();
    if (paths.empty()) {
        noteStop(seen.report, "temas", "", FailureKind::noCategories, std::nullopt);
        return;
    }
    for (const std::string& path : paths) {
        CategoryPageSeen page;
        page.file = nameInUtf8(pathBelow(nativePath(path), seen.roots));
        const std::string category = categoryOfPage(seen.directory, path);
        seen.pageOfCategory.emplace(category, seen.pages.size());
        // A page the converter cannot read stops it; the check goes on to
        // the next.
        try {
            const ParsedPage parsed(loadPageText(path));
            PageChecker(seen, page).check(parsed, category);
        } catch (const Failure& failure) {
            noteStop(seen.report, page.file, "", failure.kind, std::nullopt);
        } catch (const std::bad_alloc&) {
            noteStop(seen.report, page.file, "", FailureKind::outOfMemory, std::nullopt);
        }
        seen.pageOfRecord.resize(seen.list.size(), seen.pages.size());
        seen.pages.push_back(std::move(page));
    }
}
