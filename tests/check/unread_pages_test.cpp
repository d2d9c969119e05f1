// The walk for pages no listing links to, in the check's own process: what
// it asks of the system grows with the extract, not with its square.
#include <gtest/gtest.h>

#include <string>

#include "chars/work_counters.h"
#include "check/check_extract.h"
#include "test_support.h"

namespace {

// The questions a check of an extract asks of the system, the extract
// holding a chain of `depth` directories with an unlisted article page at
// its bottom, which the check must report.
uint64_t questionsForChainOf(int depth) {
    TempDir dir;
    dir.write("blog/temas/Viajes.php.htm", page(articleBlock("../a.php.htm", "Uno")));
    dir.write("blog/a.php.htm", page("<div class=\"textoarticulo\">Texto</div>"));
    std::string chain;
    for (int i = 0; i < depth; ++i) chain += "d/";
    dir.write("blog/" + chain + "b.htm", page("<div class=\"textoarticulo\">Sin listado</div>"));
    const uint64_t before = workCounters.pathQuestions;
    const CheckReport report = checkExtract(GivenPath{dir.path() + "/blog"});
    const uint64_t asked = workCounters.pathQuestions - before;
    bool reported = false;
    for (const Finding& finding : report.findings) {
        reported = reported || fileOf(report, finding) == chain + "b.htm";
    }
    EXPECT_TRUE(reported) << depth;
    return asked;
}

// Each directory of a chain costs the same, however deep it lies: finding
// each entry from the top of the extract made a chain of n cost n².
TEST(UnreadPagesWalk, EachLevelOfADeepChainCostsTheSame) {
    const uint64_t at100 = questionsForChainOf(100), at200 = questionsForChainOf(200),
                   at300 = questionsForChainOf(300);
    EXPECT_EQ(at300 - at200, at200 - at100) << at100 << " " << at200 << " " << at300;
}

// Every pass of the check finds with one ExtractFiles: the scan, the hidden
// twins of temas, the items' pages and images and the walk for unread
// pages all share the listings, and each directory is listed once.
TEST(UnreadPagesWalk, EachDirectoryIsListedOnce) {
    TempDir dir;
    dir.write("blog/temas/Viajes.php.htm", page(articleBlock("../A.PHP.HTM", "Uno")));
    dir.write("blog/a.php.htm", body("<img src=\"../upload/Foto.JPG\">"));
    dir.write("blog/sub/hondo/b.htm", page("<div class=\"textoarticulo\">Sin listado</div>"));
    dir.write("blog/upload/foto.jpg", "\xFF\xD8\xFF");
    const uint64_t before = workCounters.directoriesListed;
    const CheckReport report = checkExtract(GivenPath{dir.path() + "/blog"});
    // blog, temas, sub, sub/hondo and upload.
    EXPECT_EQ(workCounters.directoriesListed - before, 5u);
    bool walked = false;
    for (const Finding& finding : report.findings) walked = walked || fileOf(report, finding) == "sub/hondo/b.htm";
    EXPECT_TRUE(walked);
}

}  // namespace
