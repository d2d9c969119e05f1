// A conversion in the program's own process: every phase finds the
// extract's files with the one ExtractFiles the run makes, so each
// directory is listed once however many phases look into it.
#include <gtest/gtest.h>

#include <sstream>

#include "chars/work_counters.h"
#include "driver/run.h"
#include "test_support.h"

namespace {

// Links and an image spelled in another letter case than the disk's, so
// that finding them needs the listings of the extract, temas and upload;
// and an export that replaces a file, so that the save looks at every
// input page again before it writes.
TEST(DirectoryListings, AConversionListsEachDirectoryOnce) {
    for (const bool site : {false, true}) {
        TempDir dir;
        dir.write("blog/temas/Viajes.php.htm",
                  page(articleBlock("../A.PHP.HTM", "Uno") + articleBlock("../sub/b.php.htm", "Dos")));
        dir.write("blog/temas/Cine.php.htm", page(articleBlock("../a.php.htm#c", "Uno")));
        dir.write("blog/a.php.htm", body("<img src=\"../upload/Foto.JPG\">"));
        dir.write("blog/sub/b.php.htm", body("dos"));
        dir.write("blog/upload/foto.jpg", "\xFF\xD8\xFF");
        dir.write("out.xml", "antes");
        std::vector<std::string> arguments = {"rozovurar", dir.path() + "/blog", dir.path() + "/out.xml"};
        if (site) arguments.insert(arguments.begin() + 1, {"--sitio", "http://a.es/blog"});
        std::ostringstream console;
        const uint64_t before = workCounters.directoriesListed;
        EXPECT_EQ(runConverter(arguments, console, nullptr), 0) << console.str();
        // The extract, temas and upload (with a site only); sub's page is
        // found by its name as written, without a listing.
        EXPECT_EQ(workCounters.directoriesListed - before, site ? 3u : 2u) << site;
        EXPECT_NE(readFile(dir.path() + "/out.xml").find("Dos"), std::string::npos);
    }
}

}  // namespace
