// Both programs given the address of the user's WordPress, run whole: the
// sample with an image named with a space and an accent and a link between
// articles, and addresses refused before any file is read. The Windows and
// node builds run these too, each compared with the Linux build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "words/messages.h"

namespace {

namespace fs = std::filesystem;

const std::string address = "https://www.ejemplo.es/blog";
const std::string uploads = address + "/wp-content/uploads/rozovurar/";

// The sample, with its gazpacho article pointing at an image named
// "Plaza de España.jpg" (the page in Windows-1252, the name on disk in
// UTF-8) and at the tortilla's comments.
std::string sampleWithNamedImage(const TempDir& dir) {
    const fs::path blog = fs::path(dir.path()) / "blog";
    fs::copy(ROZOVURAR_SOURCE_DIR "/examples/blog", blog, fs::copy_options::recursive);
    fs::copy_file(blog / "upload/2008/gazpacho-andaluz.jpg", blog / "upload/2008/Plaza de Espa\xc3\xb1" "a.jpg");
    const std::string article = (blog / "gazpacho-andaluz.php.htm").string();
    std::string text = readFile(article);
    const std::string opening = "<div class=\"textoarticulo\">";
    const size_t at = text.find(opening);
    EXPECT_NE(at, std::string::npos) << "the sample's gazpacho article changed";
    if (at != std::string::npos) {
        text.insert(at + opening.size(),
                    "<p><img src=\"../upload/2008/Plaza de Espa\xf1" "a.jpg\"> "
                    "<a href=\"tortilla-de-patatas.php.htm#comentarios\">la tortilla</a></p>");
    }
    dir.write("blog/gazpacho-andaluz.php.htm", text);
    return blog.string();
}

TEST(SiteRun, TheSampleWithANameOfSpacesAndAccents) {
    TempDir dir;
    const std::string blog = sampleWithNamedImage(dir);
    const std::string out = dir.path() + "/blog.xml";

    const CommandResult converted = runRozovurar({"--sitio", address, blog, out});
    ASSERT_EQ(converted.status, 0) << converted.console;
    const std::string exported = readFile(out);
    // In the body, as the attachment's URL and as its guid: one string.
    EXPECT_GE(count(exported, uploads + "2008/Plaza%20de%20Espa%C3%B1" "a.jpg"), 3u);
    EXPECT_EQ(count(exported, "/2008/Plaza de"), 0u) << "an address holds the name as it stands";
    EXPECT_NE(exported.find(address + "/?name="), std::string::npos);
    EXPECT_NE(exported.find("#comentarios"), std::string::npos);
    EXPECT_EQ(exported.find("tortilla-de-patatas.php.htm"), std::string::npos);

    // The options in either order, the report as text and as JSON.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--sitio", address, blog}, {"--json", "--sitio", address, blog}, {"--sitio", address, "--json", blog}}) {
        const CommandResult checked = runRozovurarCheck(arguments);
        EXPECT_NE(checked.status, 2) << arguments[0] << " " << arguments[1] << "\n" << checked.console;
    }
}

TEST(SiteRun, AnAddressRefusedStopsBothProgramsBeforeAnyFileIsRead) {
    TempDir dir;
    // No extract there: a refused address is said before the directory is
    // looked at.
    const std::string missing = dir.path() + "/no-existe";
    const std::string out = dir.path() + "/out.xml";
    for (const std::string refused : {"ftp://www.ejemplo.es", "https://www.espa\xc3\xb1" "a.es", "https://ana@www.ejemplo.es",
                                      "https://www.ejemplo.es/mi blog", "https://www.ejemplo.es/?p=1", "www.ejemplo.es",
                                      "https://www.ejemplo.es:70000", ""}) {
        SCOPED_TRACE(refused);
        const CommandResult converted = runRozovurar({"--sitio", refused, missing, out});
        EXPECT_EQ(converted.status, 2);
        EXPECT_EQ(converted.console.rfind("Error: ", 0), 0u) << converted.console;
        const std::string usage = converterUsageText;
        EXPECT_EQ(converted.console.substr(converted.console.find('\n') + 1), usage);
        EXPECT_FALSE(fileExists(out));

        const CommandResult checked = runRozovurarCheck({"--sitio", refused, missing});
        EXPECT_EQ(checked.status, 2);
        EXPECT_EQ(checked.console.substr(0, checked.console.find('\n')),
                  converted.console.substr(0, converted.console.find('\n')))
            << "the two programs word a refused address alike";
        EXPECT_EQ(checked.console.substr(checked.console.find('\n') + 1), std::string(checkUsageText));
    }
}

}  // namespace
