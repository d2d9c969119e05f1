// The first pass of a check: the converter's scan of the category pages,
// told to an observer that notes the article blocks it skips, borrows from
// or never reaches.
#include "check/category_check.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "chars/ascii.h"
#include "chars/nfc.h"
#include "chars/windows1252.h"
#include "check/check_state.h"
#include "check/date_spelling.h"
#include "check/near_misses.h"
#include "check/page_encoding.h"
#include "check/shown_text.h"
#include "check/tags_check.h"
#include "check/unread_text.h"
#include "extract/category_scan.h"
#include "extract/extract_layout.h"
#include "extract/page_markup.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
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
        case TitleGap::noText: return "el enlace del título no tiene texto";
        case TitleGap::noHeadingLink:
        case TitleGap::none: break;
    }
    return "el bloque no tiene enlace o título";
}

class CategoryChecker : public CategoryScanObserver {
public:
    explicit CategoryChecker(ExtractSeen& seen) : seen_(seen) {}

    void pageTextDropped(const GivenPath&, std::string_view dropped) override {
        checkWork([&] {
            afterZero_ = unreadBlockTitles(dropped);
            textAfterZero_ = holdsUnreadText(dropped);
        });
    }

    void pageScanned(const GivenPath& path, const std::string& category, const ParsedPage& page,
                     const std::vector<BlockVisit>& visits, size_t firstRecord) override {
        checkWork([&] { checkPage(path, category, page, visits, firstRecord); });
    }

    void pageFailed(const GivenPath& path, FailureKind kind) override {
        checkWork([&] {
            if (!open_) startPage(path);
            noteStop(seen_.report, seen_.pages.back().file, "", kind, std::nullopt);
            afterZero_.clear();
            textAfterZero_ = false;
            endPage();
        });
    }

private:
    void checkPage(const GivenPath& path, const std::string& category, const ParsedPage& page,
                   const std::vector<BlockVisit>& visits, size_t firstRecord) {
        startPage(path);
        const FindingList at = seen_.pages.size() - 1;
        seen_.pages.back().read = true;
        const std::string file = seen_.pages.back().file;
        seen_.pageOfCategory.emplace(category, at);
        seen_.report.summary.blocks += visits.size();

        // Visited blocks are some of the blocks the selector takes, in the
        // same order: every other one is never read.
        std::vector<ElementIterator> blocks;
        findEveryArticleBlock(page, blocks);
        seen_.dateReadWhole.resize(seen_.list.size());
        size_t next = 0;
        size_t record = firstRecord;
        for (const ElementIterator& block : blocks) {
            if (next < visits.size() && visits[next].block == block) {
                const BlockVisit& visit = visits[next++];
                if (visit.appended) {
                    checkRecord(at, file, visit, record++);
                } else {
                    addFinding(seen_, at, FindingKind::blockSkipped, file, titleOfBlock(readTitle(block)),
                               whySkipped(visit));
                }
            } else {
                addFinding(
                    seen_, at, FindingKind::blockNotRead, file, titleOfBlock(readTitle(block)),
                    "el bloque está anidado en otro o no sigue al primero como hermano: el conversor no lo visita");
            }
        }
        notePagesMisses(at, file, page);
        for (const std::string& title : afterZero_) {
            addFinding(seen_, at, FindingKind::blockNotRead, file, titleOfBlock(title),
                       "el bloque va detrás de un byte cero: el conversor no lee nada después");
        }
        if (textAfterZero_) noteTextNotRead(seen_, at, file, titleOfBlock(""));
        afterZero_.clear();
        textAfterZero_ = false;
        if (firstRecord == seen_.list.size()) {
            addFinding(seen_, at, FindingKind::categoryEmpty, file, titleOfBlock(""),
                       "ningún artículo de la página se lee: WordPress no tendrá la categoría \"" +
                           categoryNameInUtf8(category) + "\"");
        }
        notePageEncoding(seen_, at, file, titleOfBlock(""), page);
        endPage();
    }

    void startPage(const GivenPath& path) {
        CategoryPageSeen page;
        page.windowsName = path.text.substr(categoryPagePath(seen_.files.directory, "").text.size());
        page.native = nativePath(path, seen_.files.listings);
        page.identified = identifyFile(page.native.text, page.identity);
        // A name the converter cannot resolve is shown as listed.
        page.file = page.identified
                        ? shownFile(seen_, page.native)
                        : shownFile(seen_, nativePath(givenPathIn(seen_.files.directory,
                                                                  ExtractPath{std::string(categoryFolder)}),
                                                      seen_.files.listings)) +
                              "/" + nameInUtf8(page.windowsName);
        seen_.pages.push_back(std::move(page));
        ++seen_.report.summary.categories;
        open_ = true;
    }

    // Records appended while the page was read belong to it.
    void endPage() {
        seen_.pageOfRecord.resize(seen_.list.size(), seen_.pages.size() - 1);
        seen_.dateReadWhole.resize(seen_.list.size());
        open_ = false;
    }

    void checkRecord(FindingList at, const std::string& file, const BlockVisit& visit, size_t record) {
        const Article& article = seen_.list[record];
        const auto add = [&](FindingKind kind, const std::string& detail) {
            addFinding(seen_, at, kind, file, titleOfRecord(&article), detail);
        };
        if (visit.tagsLine.fromLaterBlock && !article.tags.empty()) {
            std::string tags = article.tags[0];
            for (size_t i = 1; i < article.tags.size(); ++i) tags += ',' + article.tags[i];
            add(FindingKind::borrowedTags,
                "las etiquetas salen de un párrafo \"tags\" posterior al bloque: " + pageTextInUtf8(tags));
        }
        noteTagsLine(seen_, at, file, titleOfRecord(&article), visit.tagsLine);
        const DateLine& line = visit.dateLine;
        if (!line.block.valid() || line.gap == DateGap::empty) {
            add(FindingKind::noDate, "no hay línea de fecha: WordPress le pondrá la fecha de la importación");
            return;
        }
        if (line.fromLaterBlock) {
            add(FindingKind::borrowedDate, "la fecha sale de un bloque \"infoadicional\" posterior al bloque");
        }
        if (line.gap == DateGap::none) {
            seen_.dateReadWhole[record] = true;
            for (const std::string& loss : dateSpellingLosses(article.date, line.spelling)) {
                add(FindingKind::dateLost, loss);
            }
            return;
        }
        add(FindingKind::dateLost, std::string(whyDateLost(line)) + ": la entrada llega con otra fecha");
    }

    static std::string whyDateLost(const DateLine& line) {
        switch (line.gap) {
            case DateGap::notText: return "el bloque \"infoadicional\" no empieza por texto: no se lee la fecha";
            case DateGap::noComma: return "falta la coma tras el día de la semana: no se lee nada de la fecha";
            case DateGap::dayDigits: return "el día no tiene cifras";
            case DateGap::unknownMonth: return "mes no reconocido: \"" + pageTextInUtf8(line.month) + "\"";
            case DateGap::yearDigits: return "el año no tiene cifras";
            case DateGap::hourDigits: return "la hora no tiene cifras";
            case DateGap::minuteDigits: return "los minutos no tienen cifras";
            case DateGap::empty:
            case DateGap::none: break;
        }
        return std::string();
    }

    // Blocks, and their tags or date, written almost as the readers want
    // them: each is lost, a piece named with the block it stands in. One
    // pass for them all.
    void notePagesMisses(FindingList at, const std::string& file, const ParsedPage& page) {
        static const ElementMatcher block(articleBlock.tag, articleBlock.selector);
        static const ElementMatcher tags(tagsParagraph.tag, tagsParagraph.selector);
        static const ElementMatcher date(dateBlock.tag, dateBlock.selector);
        static const std::vector<const ElementMatcher*> wanted = {&block, &tags, &date};
        static const NearMissSearch search(wanted);
        std::vector<NearMiss> misses;
        search.find(page, misses);
        for (const NearMiss& miss : misses) {
            if (miss.wanted == 0) {
                addFinding(seen_, at, FindingKind::blockNotRead, file, titleOfBlock(readTitle(miss.element)),
                           "el bloque está escrito " + pageTextInUtf8(miss.spelling) +
                               ": solo se lee " + writtenAsWanted(block));
                continue;
            }
            const ElementIterator around = enclosingMatch(miss.element, block);
            addFinding(seen_, at, FindingKind::piecesNotRead, file,
                       titleOfBlock(around.valid() ? readTitle(around) : std::string()),
                       "la parte está escrita " + pageTextInUtf8(miss.spelling) + ": solo se lee " +
                           writtenAsWanted(*wanted[miss.wanted]));
        }
    }

    ExtractSeen& seen_;
    bool open_ = false;                   // a page was started and not ended
    std::vector<std::string> afterZero_;  // titles of the page's blocks after its first zero byte
    bool textAfterZero_ = false;          // the page holds text after its first zero byte
};

// How an entry's name is stored, for a reader to tell apart two that read
// alike.
const char* storedForm(const DirectoryEntry& entry) {
    std::string composed;
    if (composeUtf8(entry.bytes, composed) && composed != entry.bytes) return "UTF-8 descompuesto, como lo guarda macOS";
    return entry.bytes != entry.windowsName || keptInUtf8(entry.bytes) ? "UTF-8" : "Windows-1252";
}

// Two entries of temas whose names read alike on Windows (one stored in
// UTF-8, one in Windows-1252; one composed, one decomposed) are one category
// page to the converter, which reads one of them twice and never the other.
// The blocks of the other are listed with the page read in its place.
void noteHiddenTwins(ExtractSeen& seen) {
    std::map<std::string, FindingList> readAs;  // Windows name in lower case -> the page read
    std::vector<FileIdentity> read;
    for (FindingList at = 0; at < seen.pages.size(); ++at) {
        const CategoryPageSeen& page = seen.pages[at];
        if (!page.read || !page.identified) continue;
        readAs.emplace(asciiLowered(page.windowsName), at);
        read.push_back(page.identity);
    }
    ExtractFiles& files = seen.files;
    NativePath temas;
    std::vector<DirectoryEntry> entries;
    if (findExtractDirectory(files, ExtractPath{std::string(categoryFolder)}, temas) != ExtractEntry::found ||
        !listExtractDirectory(files, temas, entries)) {
        return;
    }
    for (const DirectoryEntry& entry : entries) {
        const auto twin = readAs.find(asciiLowered(entry.windowsName));
        if (twin == readAs.end()) continue;
        // Found as the converter finds its pages: never outside the extract.
        NativePath native;
        FileIdentity identity;
        if (findCategoryPage(files, entry.bytes, native, identity) != ExtractEntry::found ||
            std::find(read.begin(), read.end(), identity) != read.end()) {
            continue;
        }
        const std::string why = std::string("esta página (nombre guardado en ") + storedForm(entry) +
                                ") se llama en Windows como " + seen.pages[twin->second].file +
                                ": el conversor lee aquella dos veces y esta nunca";
        // A page that cannot be read has nothing in it to lose.
        const std::string text = wholeText(native);
        if (text.empty()) continue;
        const std::string file = shownFile(seen, native);
        for (const std::string& title : unreadBlockTitles(text)) {
            addFinding(seen, twin->second, FindingKind::blockNotRead, file, titleOfBlock(title), why);
        }
    }
}

}  // namespace

void checkCategoryPages(ExtractSeen& seen) {
    CategoryChecker checker(seen);
    try {
        CategoryScanOptions options;
        options.visits = true;
        options.textAfterZero = true;
        options.goOnAfterFailedPage = true;
        scanCategoryPages(seen.list, seen.files, checker, options);
    } catch (const Failure& failure) {
        // Only the want of any category page stops the scan itself.
        noteStop(seen.report, std::string(categoryFolder), "", failure.kind, std::nullopt);
        return;
    }
    checkWork([&] { noteHiddenTwins(seen); });
}
