// Broken and hostile extracts: every run ends with its console lines and
// exit status, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "test_support.h"

namespace {

// Both prefixes are compared whole with EXPECT_EQ: the OK line has four dots and the ERROR line
// three, so a one-character change in either breaks every test that uses them.
const std::string phaseOneFails = "Categorizando articulos... ERROR\nError: ";
const std::string phaseTwoFails = "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: ";
const std::string success = "Categorizando articulos.... OK\nGuardando articulos... OK\n";

// Only the console text and the exit status leave runWith; the export itself is checked inside
// runWith, while its directory is still in scope.
struct Outcome {
    std::string console;
    int status;
};

// A one-category extract whose category page or article page is `content`.
Outcome runWith(const std::string& categoryPage, const std::string& articlePage) {
    // Each call gets its own directory, so one hostile page's export never meets another's.
    TempDir dir;
    dir.write("temas/Tema.php.htm", categoryPage);
    dir.write("articulo.php.htm", articlePage);
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    // Only a successful run is expected to leave an export, so xmllint validates it only then;
    // --huge lifts libxml2's default limits on depth and text size, which the deepest pages here
    // would pass.
    if (result.status == 0) {
        EXPECT_EQ(std::system(("xmllint --noout --huge '" + dir.path() + "/out.xml'").c_str()), 0);
    }
    return {result.console, result.status};
}

// The link is relative to temas/, so ../articulo.php.htm names the article page at the extract
// root, where runWith and ArticlePages write it.
const std::string normalCategory = page(articleBlock("../articulo.php.htm", "Art\xed" "culo"));
const std::string normalArticle = page("<div class=textoarticulo><p>Hola</p></div>");

// name labels each failure message; content is used either as a whole category page or wrapped as
// an article's body.
struct HostilePage {
    std::string name;
    std::string content;
    // Markup only: an article holding it must show it whole in its body.
    bool keptWhole;
};

// Pages no tree-building parser should choke on: any nesting, any number of
// elements left open or end tags left unmatched.
std::vector<HostilePage> hostilePages() {
    // The fixed seed 7 gives the same 200000 bytes on every run, so a failure reproduces; the cast
    // keeps the low 8 bits of each 32-bit draw, NULs included.
    std::mt19937 random(7);
    std::string noise(200000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // One opening tag carries 10000 copies of attributes whose double and single quotes
    // interleave, then a lone single quote; the link follows that tag, so losing track of quoting
    // would hide it.
    std::string soup = "<div class=\"articulo\" " + repeat("a=\"b c='d\" e=f g ", 10000) + "'><h2><a href=\"../articulo.php.htm\">x</a></h2></div>";
    return {
        {"100000 deep, closed", repeat("<div>", 100000) + repeat("</div>", 100000), true},
        {"100000 deep, unclosed", repeat("<div>", 100000), true},
        {"1000000 deep, closed", repeat("<b>", 1000000) + repeat("</b>", 1000000), true},
        {"1000000 deep, unclosed", repeat("<b>", 1000000), true},
        {"100000 br in one element", "<div>" + repeat("<br />", 100000) + "</div>", true},
        {"30000 open then 30000 unmatched", repeat("<div>", 30000) + repeat("</span>", 30000), true},
        {"9900 open then 200000 unmatched", repeat("<div>", 9900) + repeat("</p>", 200000), true},
        {"9000 deep", repeat("<div>", 9000) + "<p>Hola</p>" + repeat("</div>", 9000), true},
        {"random bytes", noise, false},
        {"empty", "", true},
        {"NUL bytes", std::string("<p>a\0<div>", 10) + repeat(std::string(1, '\0'), 100), false},
        {"truncated markup", "<html><body><div class=\"articulo\"><h2><a href=\"../articulo.php.htm\">T", true},
        {"tag cut at end of file", "<html><body><div class=\"textoarticulo\"><p>x</p><img src=\"../upload/a", false},
        {"attribute soup", soup, true},
    };
}

// Every hostile page used as the category page must still end with status 0, and runWith validates
// the export.
TEST(HostileInput, CategoryPages) {
    for (const HostilePage& hostile : hostilePages()) {
        Outcome outcome = runWith(hostile.content, normalArticle);
        EXPECT_EQ(outcome.status, 0) << hostile.name << ": " << outcome.console;
    }
}

TEST(HostileInput, ArticlePages) {
    for (const HostilePage& hostile : hostilePages()) {
        // The article's body is whatever follows its opening tag.
        const std::string article = "<div class=\"textoarticulo\">" + hostile.content + "</div>";
        TempDir dir;
        dir.write("temas/Tema.php.htm", normalCategory);
        dir.write("articulo.php.htm", article);
        CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
        EXPECT_EQ(result.console, success) << hostile.name;
        EXPECT_EQ(result.status, 0) << hostile.name;
        const std::string exported = readFile(dir.path() + "/out.xml");
        // The export must be valid XML even when the body is not kept whole.
        EXPECT_EQ(std::system(("xmllint --noout --huge '" + dir.path() + "/out.xml'").c_str()), 0) << hostile.name;
        if (hostile.keptWhole) {
            // Only the start is anchored: the CDATA must begin with the content exactly, and
            // whatever follows it is not checked. For "empty" this reduces to finding the CDATA
            // opening itself.
            EXPECT_NE(exported.find("<content:encoded><![CDATA[" + hostile.content), std::string::npos)
                << hostile.name;
        }
    }
}

TEST(HostileInput, TwentyMegabyteCategoryPage) {
    std::string blocks;
    // Blocks are added until the page passes 20,000,000 bytes; i % 50 makes titles repeat every 50
    // blocks, and every block links to the same article page.
    for (int i = 0; blocks.size() < 20000000; ++i) {
        blocks += articleBlock("../articulo.php.htm", "Art\xed" "culo " + std::to_string(i % 50),
                               "<p class=\"tags\"><a>uno</a> <a>dos</a></p><p>" + repeat("Texto de relleno. ", 20) +
                                   "</p><div class=\"infoadicional\">Lunes, 5 de Marzo de 2007 13:45</div>");
    }
    Outcome outcome = runWith(page("<div id=\"contenido\">" + blocks + "</div>"), normalArticle);
    EXPECT_EQ(outcome.console, success);
    EXPECT_EQ(outcome.status, 0);
}

TEST(HostileInput, PagesThatAreNotFiles) {
    TempDir dir;
    // A directory named like a category page is reported as not found, in phase one.
    dir.makeDirectory("temas/Carpeta.php.htm");
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    EXPECT_EQ(result.console, phaseOneFails + "Fichero no encontrado\n");
    EXPECT_EQ(result.status, 1);

    TempDir articleDirectory;
    articleDirectory.write("temas/Tema.php.htm", normalCategory);
    // A directory where the article page should be fails only in phase two, after categorizing
    // succeeded.
    articleDirectory.makeDirectory("articulo.php.htm");
    result = runRozovurar({articleDirectory.path(), articleDirectory.path() + "/out.xml"});
    EXPECT_EQ(result.console, phaseTwoFails + "Fichero no encontrado\n");
    EXPECT_EQ(result.status, 1);
    // What follows needs POSIX symlink and mkfifo.
    if (testingWindowsBuild()) return;  // no FIFOs or symbolic links there

    TempDir dangling;
    // Both the category page and roto.php.htm point at nada, which does not exist; the category
    // page fails first, in phase one.
    symlink((dangling.path() + "/nada").c_str(), (dangling.path() + "/roto.php.htm").c_str());
    dangling.makeDirectory("temas");
    symlink((dangling.path() + "/nada").c_str(), (dangling.path() + "/temas/Roto.php.htm").c_str());
    result = runRozovurar({dangling.path(), dangling.path() + "/out.xml"});
    EXPECT_EQ(result.console, phaseOneFails + "Fichero no encontrado\n");

    // A FIFO would block a plain open until someone writes to it.
    for (const std::string kind : {"dangling link", "fifo"}) {
        TempDir articles;
        articles.write("temas/Tema.php.htm", normalCategory);
        const std::string page = articles.path() + "/articulo.php.htm";
        if (kind == "dangling link") {
            symlink((articles.path() + "/nada").c_str(), page.c_str());
        } else {
            // If the FIFO cannot be made, the case would test nothing, so the test stops.
            ASSERT_EQ(mkfifo(page.c_str(), 0600), 0);
        }
        result = runRozovurar({articles.path(), articles.path() + "/out.xml"});
        // A dangling link and a FIFO are both reported the same way as a missing page.
        EXPECT_EQ(result.console, phaseTwoFails + "Fichero no encontrado\n") << kind;
        EXPECT_EQ(result.status, 1) << kind;
    }
    TempDir fifo;
    fifo.makeDirectory("temas");
    // The run returning at all shows the category FIFO was not opened in a way that waits for a
    // writer.
    ASSERT_EQ(mkfifo((fifo.path() + "/temas/Tema.php.htm").c_str(), 0600), 0);
    result = runRozovurar({fifo.path(), fifo.path() + "/out.xml"});
    EXPECT_EQ(result.console, phaseOneFails + "Fichero no encontrado\n");
}

TEST(HostileInput, ExportPathsThatCannotBeUsed) {
    TempDir dir;
    dir.write("temas/Tema.php.htm", normalCategory);
    dir.write("articulo.php.htm", normalArticle);
    // Links under other names to both input pages; these cases are skipped on the Windows build.
    symlink((dir.path() + "/articulo.php.htm").c_str(), (dir.path() + "/enlace.xml").c_str());
    symlink((dir.path() + "/temas/Tema.php.htm").c_str(), (dir.path() + "/tema.xml").c_str());
    struct Case { std::string exportPath, message; bool onWindows; };
    // Every case gets the same message in phase two: a missing folder, an empty path, each input
    // page by its own path, through a symbolic link, and through "." and "..".
    const Case cases[] = {
        {dir.path() + "/no/such/out.xml", "No se puede abrir el fichero de salida.\n", true},
        {"", "No se puede abrir el fichero de salida.\n", true},
        {dir.path() + "/temas/Tema.php.htm", "No se puede abrir el fichero de salida.\n", true},
        {dir.path() + "/articulo.php.htm", "No se puede abrir el fichero de salida.\n", true},
        {dir.path() + "/enlace.xml", "No se puede abrir el fichero de salida.\n", false},
        {dir.path() + "/tema.xml", "No se puede abrir el fichero de salida.\n", false},
        {dir.path() + "/./temas/../articulo.php.htm", "No se puede abrir el fichero de salida.\n", true},
    };
    for (const Case& c : cases) {
        if (testingWindowsBuild() && !c.onWindows) continue;
        CommandResult result = runRozovurar({dir.path(), c.exportPath});
        EXPECT_EQ(result.console, phaseTwoFails + c.message) << c.exportPath;
        EXPECT_EQ(result.status, 1) << c.exportPath;
    }
    // The pages were not touched.
    EXPECT_EQ(readFile(dir.path() + "/articulo.php.htm"), normalArticle);
    EXPECT_EQ(readFile(dir.path() + "/temas/Tema.php.htm"), normalCategory);

    // Pages whose paths are longer than Windows' MAX_PATH (260 characters):
    // the export path is read in a form that takes them, and still knows
    // them for pages.
    TempDir deep;
    // The two folder names alone add over 300 characters, so every page and export path here is
    // longer than 260.
    const std::string extract = deep.path() + "/" + std::string(150, 'd') + "/" + std::string(150, 'e');
    // The prefix and its slash are cut off because write takes a path relative to the TempDir.
    deep.write(extract.substr(deep.path().size() + 1) + "/temas/Tema.php.htm", normalCategory);
    deep.write(extract.substr(deep.path().size() + 1) + "/articulo.php.htm", normalArticle);
    // The export path is each page itself; it must be refused, and the pages stay as written
    // (checked after the loop).
    for (const std::string page : {"/temas/Tema.php.htm", "/articulo.php.htm"}) {
        CommandResult result = runRozovurar({extract, extract + page});
        EXPECT_EQ(result.console, phaseTwoFails + "No se puede abrir el fichero de salida.\n") << page;
        EXPECT_EQ(result.status, 1) << page;
    }
    EXPECT_EQ(readFile(extract + "/articulo.php.htm"), normalArticle);
    EXPECT_EQ(readFile(extract + "/temas/Tema.php.htm"), normalCategory);
}

}  // namespace
