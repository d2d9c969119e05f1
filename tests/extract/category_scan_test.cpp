/*
 * Tests the scan that walks an extracted site's category pages and turns each article block into a
 * record of category, link, title, tags and date. Each test writes pages into a temporary
 * directory, lists them with extractFiles and passes them to scanCategoryPages, which fills an
 * ArticleList and reports events to a CategoryScanObserver. The expected lists show that only
 * .php.htm files under temas count, whatever their case, that the category is the file name
 * without that suffix, and that links lose their leading ../.
 */
#include "extract/category_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "chars/work_counters.h"
#include "parser/parsed_page.h"
#include "parser/queries.h"
#include "platform/file_identity.h"
#include "test_support.h"
#include "words/messages.h"

namespace {

// The scan's list; `dots` gets a "." per page parsed, as the converter
// prints them.
ArticleList scan(const TempDir& dir, std::string* dots = nullptr) {
    // Adds one dot for each page the observer hears was parsed, the same count the converter
    // prints.
    struct Dots : CategoryScanObserver {
        std::string told;
        void pageParsed(const GivenPath&) override { told += '.'; }
    } progress;
    ArticleList list;
    try {
        ExtractFiles files = extractFiles(GivenPath{dir.path()});
        scanCategoryPages(list, files, progress);
    } catch (...) {
        // Copies the dots before rethrowing, so a test of a failing scan, such as one with no
        // pages, can still check how many pages were parsed.
        if (dots) *dots = progress.told;
        throw;
    }
    if (dots) *dots = progress.told;
    return list;
}

// Joins each record's category and link as category:link, so one vector comparison checks both
// fields and the record order.
std::vector<std::string> links(const ArticleList& list) {
    std::vector<std::string> result;
    for (const Article& a : list) result.push_back(a.category + ":" + a.link);
    return result;
}

TEST(CategoryScan, PagesInListingOrderBlocksInDocumentOrder) {
    TempDir dir;
    dir.write("temas/viajes.php.htm", page(articleBlock("../v1.htm", "V1") + articleBlock("../v2.htm", "V2")));
    dir.write("temas/Cine.php.htm", page(articleBlock("../c1.htm", "C1")));
    dir.write("temas/leeme.txt", page(articleBlock("../no.htm", "No")));
    std::string dots;
    ArticleList list = scan(dir, &dots);
    // Two dots: leeme.txt holds a block but is not a category page, so it is never parsed.
    EXPECT_EQ(dots, "..");
    EXPECT_EQ(links(list), (std::vector<std::string>{"Cine:c1.htm", "viajes:v1.htm", "viajes:v2.htm"}));
}

TEST(CategoryScan, OnlyTheFirstBlocksSiblingsAreRead) {
    TempDir dir;
    dir.write("temas/T.php.htm",
              page("<div id=uno>" + articleBlock("../a.htm", "A") + "<p>entre</p>" +
                   articleBlock("../b.htm", "B", articleBlock("../anidado.htm", "Anidado")) + "</div>" +
                   "<div id=dos>" + articleBlock("../c.htm", "C") + "</div>"));
    // a and b are siblings of the first block and are read; the block nested inside b, and c in
    // the other div, are not.
    EXPECT_EQ(links(scan(dir)), (std::vector<std::string>{"T:a.htm", "T:b.htm"}));
}

TEST(CategoryScan, BlocksWithoutLinkOrTitleAreSkipped) {
    TempDir dir;
    dir.write("temas/T.php.htm", page(articleBlock("../", "Sin enlace") + articleBlock("../x.htm", "") +
                                      articleBlock("http://fuera/x.htm", "Fuera") +
                                      articleBlock("../bueno.htm", " ")));
    // A link with no file, an empty title and a link off the site each drop their block; a title
    // of one space still counts.
    EXPECT_EQ(links(scan(dir)), (std::vector<std::string>{"T:bueno.htm"}));
}

TEST(CategoryScan, RecordCarriesEveryField) {
    TempDir dir;
    dir.write("temas/.php.htm",
              page(articleBlock("../a.htm", "T\xedtulo",
                                "<p class=tags><a>uno</a><a>dos</a></p>"
                                "<div class=infoadicional>Lunes, 5 de Marzo de 2007 13:45</div>")));
    ArticleList list = scan(dir);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].title, "T\xedtulo");
    EXPECT_EQ(list[0].link, "a.htm");
    // A file named only .php.htm gives an empty category; it is not skipped.
    EXPECT_EQ(list[0].category, "");
    EXPECT_EQ(list[0].tags, (std::vector<std::string>{"uno", "dos"}));
    // The fields are day, month, year, hour and minute, read from the Spanish date in the
    // infoadicional block.
    EXPECT_EQ(list[0].date, (PostDate{5, 3, 2007, 13, 45}));
}

TEST(CategoryScan, FileNamesAreSeenInTheirWindows1252Form) {
    // The same name, written in UTF-8 and in Windows-1252 bytes, gives the same Windows-1252
    // category.
    for (const char* onDisk : {"M\xc3\xbasica", "M\xfasica"}) {
        TempDir dir;
        dir.write(std::string("temas/") + onDisk + ".php.htm", page(articleBlock("../a.htm", "A")));
        ArticleList list = scan(dir);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].category, "M\xfasica");
    }
}

TEST(CategoryScan, SameArticleOnTwoPagesGivesTwoRecords) {
    TempDir dir;
    // The upper-case directory and suffix still match, and an article listed on two pages is not
    // merged into one record.
    dir.write("TEMAS/Uno.PHP.HTM", page(articleBlock("../a.htm", "A")));
    dir.write("TEMAS/Dos.php.htm", page(articleBlock("../a.htm", "A")));
    EXPECT_EQ(links(scan(dir)), (std::vector<std::string>{"Dos:a.htm", "Uno:a.htm"}));
}

// Blocks with no tags and no date but the last (a blog that never tagged):
// each block's search for them ends at the page's end, yet every node is
// tested a bounded number of times whatever the number of blocks.
TEST(CategoryScan, SearchesPastABlockCostLittleAltogether) {
    for (const bool lastDated : {false, true}) {
        std::string blocks;
        for (int i = 0; i < 3000; ++i) blocks += articleBlock("../a" + std::to_string(i) + ".htm", "T");
        blocks += articleBlock("../fin.htm", "Fin", lastDated ? dated("Lunes, 1 de Enero de 2007 10:00") : "");
        const ParsedPage parsed(page(blocks));
        ArticleList list;
        const uint64_t before = workCounters.nodesTested;
        scanArticleBlocks(list, pageTop(parsed), "Tema", nullptr);
        ASSERT_EQ(list.size(), 3001u);
        // A block with no date of its own takes the next date found after it; here that is the
        // last block's.
        EXPECT_EQ(list[0].date.year, lastDated ? 2007 : 0) << "the first block borrows the last one's date";
        // workCounters is a global tally, so the bound applies to the difference: at most ten
        // tests per parsed node for all 3001 blocks together.
        EXPECT_LE(workCounters.nodesTested - before, 10 * parsed.size());
    }
}

// A scan hears only what its options ask for: the blocks visited, the text
// after a page's zero byte, and a page it cannot read, after which it goes
// on instead of stopping.
TEST(CategoryScan, AScanAsksWhatItWants) {
    TempDir dir, outside;
    dir.write("temas/a.php.htm", page(articleBlock("../a.htm", "A")) + std::string(1, '\0') + "perdido");
    outside.write("b.php.htm", page(articleBlock("../b.htm", "B")));
    dir.makeDirectory("temas");
    // b.php.htm is a link to a file outside the site, and the expected events show that the scan
    // reports it as fileNotFound.
    ASSERT_EQ(symlink((outside.path() + "/b.php.htm").c_str(), (dir.path() + "/temas/b.php.htm").c_str()), 0);
    dir.write("temas/c.php.htm", page(articleBlock("../c.htm", "C")));
    struct Told : CategoryScanObserver {
        std::vector<std::string> told;
        // The reported paths use backslashes, so the page's name is the text after the last one.
        static std::string name(const GivenPath& path) { return path.text.substr(path.text.rfind('\\') + 1); }
        void pageTextDropped(const GivenPath& path, std::string_view dropped) override {
            told.push_back("dropped " + name(path) + " " + std::string(dropped));
        }
        void pageParsed(const GivenPath& path) override { told.push_back("parsed " + name(path)); }
        void pageScanned(const GivenPath& path, const std::string&, const ParsedPage&,
                         const std::vector<BlockVisit>& visits, size_t) override {
            told.push_back("scanned " + name(path) + " " + std::to_string(visits.size()));
        }
        void pageFailed(const GivenPath& path, FailureKind kind) override {
            told.push_back("failed " + name(path) + " " + std::to_string(static_cast<int>(kind)));
        }
    };
    const std::string failed = "failed b.php.htm " + std::to_string(static_cast<int>(FailureKind::fileNotFound));
    struct Case {
        CategoryScanOptions options;
        std::vector<std::string> told;
    };
    // The first two options together turn on the report of the text after the zero byte and the
    // list of block visits. The third lets the scan go past b; without it, the scan throws at b,
    // after a and before c.
    const Case cases[] = {
        {{false, false, false}, {"parsed a.php.htm", "scanned a.php.htm 0"}},
        {{true, true, false}, {"dropped a.php.htm perdido", "parsed a.php.htm", "scanned a.php.htm 1"}},
        {{false, false, true},
         {"parsed a.php.htm", "scanned a.php.htm 0", failed, "parsed c.php.htm", "scanned c.php.htm 0"}},
    };
    for (const Case& c : cases) {
        Told observer;
        ArticleList list;
        ExtractFiles files = extractFiles(GivenPath{dir.path()});
        if (c.options.goOnAfterFailedPage) {
            // With goOnAfterFailedPage set, the scan returns the identities of the pages it read,
            // a and c, and keeps both of their records.
            const std::vector<FileIdentity> found = scanCategoryPages(list, files, observer, c.options);
            EXPECT_EQ(list.size(), 2u);
            // The pages it found, which an export must not replace: not b.
            FileIdentity pageA, pageC;
            ASSERT_TRUE(identifyFile(dir.path() + "/temas/a.php.htm", pageA));
            ASSERT_TRUE(identifyFile(dir.path() + "/temas/c.php.htm", pageC));
            EXPECT_TRUE(found == (std::vector<FileIdentity>{pageA, pageC}));
        } else {
            EXPECT_THROW(scanCategoryPages(list, files, observer, c.options), Failure);
        }
        EXPECT_EQ(observer.told, c.told);
    }
}

TEST(CategoryScan, NoPagesIsAFailure) {
    TempDir dir;
    // An empty temas directory makes the scan throw before any page is parsed, so no dots are
    // left.
    dir.makeDirectory("temas");
    std::string dots;
    EXPECT_THROW(scan(dir, &dots), Failure);
    EXPECT_EQ(dots, "");
}

}  // namespace
