// Category pages and linked files named in Unicode: names composed (NFC)
// as read, whatever form the disk holds; a category name outside
// Windows-1252 arrives as itself; links find their file in either form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "check_agreement.h"
#include "test_support.h"

namespace {

using Json = nlohmann::json;

std::string dated(const std::string& title, const std::string& href) {
    return articleBlock(href, title, "<div class=\"infoadicional\">Lunes, 2 de Junio de 2008 10:00</div>");
}

std::string categoryBlock(const std::string& name, const std::string& nicename) {
    return "\t\t<wp:category_nicename>" + nicename + "</wp:category_nicename>\r\n"
           "\t\t<wp:category_parent></wp:category_parent>\r\n"
           "\t\t<wp:cat_name><![CDATA[" + name + "]]></wp:cat_name>";
}

std::string itemCategory(const std::string& name, const std::string& nicename) {
    return "\t<category><![CDATA[" + name + "]]></category>\r\n\t<category domain=\"category\" nicename=\"" + nicename +
           "\"><![CDATA[" + name + "]]></category>";
}

// NFD and NFC spellings of the names the cases use.
const std::string musicaNfd = "Mu\xcc\x81sica", musica = "M\xc3\xbasica";
const std::string cafe = "Caf\xc3\xa9 \xe2\x98\x95";                                    // Café ☕
const std::string grecia = "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1";            // Ελλάδα
const std::string greciaNfd = "\xce\x95\xce\xbb\xce\xbb\xce\xb1\xcc\x81\xce\xb4\xce\xb1";
const std::string ninos = "Ni\xc3\xb1os", ninosNfd = "Nin\xcc\x83os";

TEST(UnicodeNames, CategoryPagesAndLinkedFilesWhateverTheirForm) {
    TempDir dir;
    const std::string blog = dir.makeDirectory("blog");
    // A name that Windows-1252 holds, written decomposed; one that it does
    // not hold, composed; one that it does not hold, decomposed.
    dir.write("blog/temas/" + musicaNfd + ".php.htm",
              page(dated("Uno", "../canci\xf3n.php.htm") + dated("Cuatro", "../Nin\xcc\x83o.php.htm")));
    dir.write("blog/temas/" + cafe + ".php.htm", page(dated("Dos", "../dos.php.htm")));
    dir.write("blog/temas/" + greciaNfd + ".php.htm", page(dated("Tres", "../tres.php.htm")));
    dir.write("blog/temas/Zeta.php.htm", page(dated("Dos", "../dos.php.htm")));
    // The article page is stored decomposed, the page names it composed
    // (Windows-1252); the other way round for Niño.
    dir.write("blog/cancio\xcc\x81n.php.htm", body("<img src=\"../upload/foto-m\xfasica.jpg\" /> uno"));
    dir.write("blog/Ni\xc3\xb1o.php.htm", body("cuatro"));
    dir.write("blog/upload/foto-mu\xcc\x81sica.jpg", "jpg");
    dir.write("blog/dos.php.htm", body("dos"));
    dir.write("blog/tres.php.htm", body("tres"));
    const std::string out = dir.path() + "/out.xml";

    const CommandResult result = runRozovurar({blog, out});
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(out);
    // Listed by their bytes: Windows-1252 where the name has them, UTF-8
    // otherwise ("Café ☕" < "Música" (0xFA) < "Zeta" < "Ελλάδα" (0xCE)).
    const size_t cafeAt = file.find(categoryBlock(cafe, "cafxxx"));
    const size_t musicaAt = file.find(categoryBlock(musica, "mxsica"));
    const size_t zetaAt = file.find(categoryBlock("Zeta", "zeta"));
    const size_t greciaAt = file.find(categoryBlock(grecia, "xxxxxx"));
    ASSERT_NE(cafeAt, std::string::npos) << file;
    ASSERT_NE(musicaAt, std::string::npos) << file;
    ASSERT_NE(greciaAt, std::string::npos) << file;
    EXPECT_LT(cafeAt, musicaAt);
    EXPECT_LT(musicaAt, zetaAt);
    EXPECT_LT(zetaAt, greciaAt);
    EXPECT_EQ(count(file, "<wp:category>"), 4u);
    EXPECT_EQ(count(file, "u\xcc\x81"), 0u) << "nothing decomposed reaches the export";

    EXPECT_NE(file.find(itemCategory(musica, "mxsica")), std::string::npos);
    EXPECT_NE(file.find(itemCategory(cafe, "cafxxx")), std::string::npos);
    EXPECT_NE(file.find(itemCategory("Zeta", "zeta")), std::string::npos);
    EXPECT_NE(file.find(itemCategory(grecia, "xxxxxx")), std::string::npos);
    // Both article pages found.
    EXPECT_EQ(contentOf(file, "Uno"), "<img src=\"/wp-content/uploads/foto-m&uacute;sica.jpg\" align=\"\" alt=\"\" /> uno");
    EXPECT_EQ(contentOf(file, "Cuatro"), "cuatro");

    // The check finds the same files: nothing is lost.
    const CommandResult check = runRozovurarCheck({"--json", blog});
    const Json report = Json::parse(check.console);
    EXPECT_EQ(check.status, 0) << report.dump(1);
    EXPECT_TRUE(report["findings"].empty()) << report.dump(1);
    EXPECT_EQ(report["summary"]["categories"], 4);
    EXPECT_EQ(report["summary"]["posts"], 4);
}

// Two pages whose names are one after composing are one category: the
// converter reads the one it finds for that name, and the check names the
// other, whose blocks do not arrive.
TEST(UnicodeNames, PagesEqualOnceComposedAreOneCategory) {
    TempDir dir;
    const std::string blog = dir.makeDirectory("blog");
    dir.write("blog/temas/" + ninos + ".php.htm", page(dated("Uno", "../uno.php.htm")));
    dir.write("blog/temas/" + ninosNfd + ".php.htm", page(dated("Dos", "../dos.php.htm")));
    dir.write("blog/uno.php.htm", body("uno"));
    dir.write("blog/dos.php.htm", body("dos"));
    const std::string out = dir.path() + "/out.xml";
    const CommandResult result = runRozovurar({blog, out});
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(out);
    EXPECT_EQ(count(file, "<wp:category>"), 1u);
    EXPECT_NE(file.find(categoryBlock("Ni\xc3\xb1os", "nixos")), std::string::npos) << file;

    const Json report = Json::parse(runRozovurarCheck({"--json", blog}).console);
    ASSERT_EQ(report["findings"].size(), 2u) << report.dump(1);
    // Of the two, the smallest name as stored is read: the decomposed one.
    EXPECT_EQ(report["findings"][0]["kind"], "block-not-read");
    EXPECT_EQ(report["findings"][0]["file"], "temas/" + ninos + ".php.htm");
    EXPECT_EQ(report["findings"][0]["article"], "Uno");
    // And the page only that block lists does not arrive either.
    EXPECT_EQ(report["findings"][1]["kind"], "page-not-listed");
    EXPECT_EQ(report["findings"][1]["file"], "uno.php.htm");
    EXPECT_EQ(contentOf(file, "Dos"), "dos");
    EXPECT_EQ(contentOf(file, "Uno"), "(no item)");
}

// A name holding U+FFFE or U+FFFF, which XML cannot hold, is written as
// its bytes read as Windows-1252: the export stays a file WordPress reads.
TEST(UnicodeNames, NamesXmlCannotHoldArriveAsTheirBytes) {
    if (testingWindowsBuild()) GTEST_SKIP() << "names made on Linux";
    TempDir dir;
    const std::string blog = dir.makeDirectory("blog");
    dir.write("blog/temas/Caf\xef\xbf\xbf.php.htm", page(dated("Uno", "../uno.php.htm")));
    dir.write("blog/temas/\xe2\x98\x95\xef\xbf\xbe.php.htm", page(dated("Dos", "../dos.php.htm")));
    dir.write("blog/uno.php.htm", body("uno"));
    dir.write("blog/dos.php.htm", body("dos"));
    const std::vector<std::string> arguments = {blog, dir.path() + "/out.xml"};
    const CommandResult result = runRozovurar(arguments);
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(arguments[1]);
    EXPECT_NE(file.find(categoryBlock("Caf\xc3\xaf\xc2\xbf\xc2\xbf", "cafxxx")), std::string::npos) << file;
    EXPECT_EQ(count(file, "\xef\xbf\xbf"), 0u);
    EXPECT_EQ(count(file, "\xef\xbf\xbe"), 0u);
    expectCheckAgrees(arguments, result);
}

// A name that is not UTF-8 stays as read (Windows-1252); the check shows
// names composed, and its findings about a name hold for UTF-8 names.
TEST(UnicodeNames, NamesAsTheCheckShowsThem) {
    // Windows names are always Unicode, and node's file layer reads names
    // in UTF-8 only.
    const bool namesAsBytes = !testingWindowsBuild() && !testingNodeBuild();
    TempDir dir;
    const std::string blog = dir.makeDirectory("blog");
    if (namesAsBytes) dir.write("blog/temas/A\xf1o.php.htm", page(dated("Uno", "../uno.php.htm")));
    dir.write("blog/temas/" + greciaNfd + ".php.htm", page("nada"));
    dir.write("blog/temas/50%ab \xe2\x98\x95.php.htm", page(dated("Dos", "../dos.php.htm")));
    // Only the page that is not UTF-8 lists it: elsewhere it would be a page no listing reaches.
    if (namesAsBytes) dir.write("blog/uno.php.htm", body("uno"));
    dir.write("blog/dos.php.htm", body("dos"));
    const std::string out = dir.path() + "/out.xml";
    const CommandResult result = runRozovurar({blog, out});
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(out);
    if (namesAsBytes) {
        EXPECT_NE(file.find(categoryBlock("A\xc3\xb1o", "axo")), std::string::npos) << file;
    }
    EXPECT_NE(file.find(categoryBlock("50%ab \xe2\x98\x95", "xxxabxx")), std::string::npos) << file;

    const Json report = Json::parse(runRozovurarCheck({"--json", blog}).console);
    ASSERT_EQ(report["findings"].size(), 2u) << report.dump(1);
    EXPECT_EQ(report["findings"][0]["kind"], "wordpress-alters");
    EXPECT_EQ(report["findings"][0]["file"], "temas/50%ab \xe2\x98\x95.php.htm");
    EXPECT_EQ(report["findings"][0]["detail"],
              "la categor\xc3\xad" "a \"50%ab \xe2\x98\x95\" llega a WordPress como \"50 \xe2\x98\x95\"");
    EXPECT_EQ(report["findings"][1]["kind"], "category-empty");
    // Names shown composed, as Windows and the page show them.
    EXPECT_EQ(report["findings"][1]["file"], "temas/" + grecia + ".php.htm");
    EXPECT_NE(report["findings"][1]["detail"].get<std::string>().find("la categor\xc3\xad" "a \"" + grecia + "\""),
              std::string::npos);

    // The twin of a decomposed page is named so.
    dir.write("blog/temas/" + grecia + ".php.htm", page(dated("Tres", "../uno.php.htm")));
    dir.write("blog/temas/" + greciaNfd + ".php.htm", page(dated("Cinco", "../dos.php.htm")));
    const Json twins = Json::parse(runRozovurarCheck({"--json", blog}).console);
    bool named = false;
    for (const Json& f : twins["findings"]) {
        named = named || f["detail"].get<std::string>().find("UTF-8 descompuesto") != std::string::npos;
    }
    EXPECT_TRUE(named) << twins.dump(1);
    runRozovurar({blog, out});
}

}  // namespace
