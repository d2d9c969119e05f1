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
    const CheckReport report = checkExtract(TypedPath{dir.path() + "/blog"});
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

}  // namespace
