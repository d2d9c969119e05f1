// How the files of an extract are found and read, end to end on the binary:
// the cases both builds must agree on (see runRozovurar), and the accepted
// differences of the Windows build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_support.h"

namespace {

const std::string success = "Categorizando articulos.... OK\nGuardando articulos... OK\n";
const std::string phaseOneFails = "Categorizando articulos... ERROR\nError: ";
const std::string phaseTwoFails = "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: ";

// Names as the pages write them (Windows-1252, any letter case) against
// names as stored (UTF-8), and names Windows itself would rewrite: each
// link must find the page the Linux build finds, byte for byte.
TEST(ExtractFiles, LinksFindTheirPagesByTheExtractsOwnNameRules) {
    TempDir dir;
    const std::string blocks = articleBlock("../m\xfasica-de-verano.php.htm", "Acento") +
                               articleBlock("../Viaje.PHP.htm", "Mayusculas") +
                               articleBlock("../nul.php.htm", "Dispositivo") +
                               articleBlock("../con.php.htm", "Consola") +
                               articleBlock("../punto.php.htm.", "Punto") +
                               articleBlock("../sub/../sub/./dentro.php.htm", "Puntos");
    dir.write("temas/Cine y M\xc3\xbasica.php.htm", page(blocks));
    dir.write("m\xc3\xbasica-de-verano.php.htm", body("acento"));
    dir.write("viaje.php.htm", body("minusculas"));
    dir.write("nul.php.htm", body("no es un dispositivo"));
    dir.write("con.php.htm", body("tampoco"));
    dir.write("punto.php.htm.", body("con punto"));
    dir.write("punto.php.htm", body("sin punto"));
    dir.write("sub/dentro.php.htm", body("dentro"));
    dir.write("a.php.htm", body("a"));
    const std::string out = dir.path() + "/out.xml";

    CommandResult result = runRozovurar({dir.path(), out});
    ASSERT_EQ(result.console, success);
    const std::string file = readFile(out);
    EXPECT_NE(file.find("<wp:cat_name><![CDATA[Cine y M\xc3\xbasica]]></wp:cat_name>"), std::string::npos);
    EXPECT_EQ(contentOf(file, "Acento"), "acento");
    EXPECT_EQ(contentOf(file, "Mayusculas"), "minusculas");
    EXPECT_EQ(contentOf(file, "Dispositivo"), "no es un dispositivo");
    EXPECT_EQ(contentOf(file, "Consola"), "tampoco");
    EXPECT_EQ(contentOf(file, "Punto"), "con punto");
    EXPECT_EQ(contentOf(file, "Puntos"), "dentro");

    // ".." after a file names nothing, on Windows too: the run stops there
    // and the export written before stays as it was.
    dir.write("temas/Cine y M\xc3\xbasica.php.htm",
              page(blocks + articleBlock("../a.php.htm/../sub/dentro.php.htm", "Fichero")));
    result = runRozovurar({dir.path(), out});
    EXPECT_EQ(result.console, phaseTwoFails + "Fichero no encontrado\n");
    EXPECT_TRUE(readFile(out) == file);
}

// A page that is missing ends the run after every page was looked for, and
// no export file is left, half-written or temporary.
TEST(ExtractFiles, MissingArticlePageLeavesNoExport) {
    TempDir dir;
    dir.write("temas/Tema.php.htm", page(articleBlock("../hay.php.htm", "Hay") +
                                         articleBlock("../falta.php.htm", "Falta", "<p class=\"tags\"><a>t</a></p>")));
    dir.write("hay.php.htm", body("hay"));
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    EXPECT_EQ(result.console, phaseTwoFails + "Fichero no encontrado\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"hay.php.htm", "temas"}));
}

// The extract directory as users type it: separators either way round, one
// trailing separator, relative to the current directory.
TEST(ExtractFiles, DirectoryArgumentInEitherSeparatorForm) {
    TempDir dir;
    dir.write("temas/Tema.php.htm", page(articleBlock("../a.php.htm", "A")));
    dir.write("a.php.htm", body("a"));
    std::string backslashed = dir.path();
    for (char& c : backslashed) {
        if (c == '/') c = '\\';
    }
    std::string relative = std::filesystem::relative(dir.path()).string();
    std::string relativeBackslashed = relative;
    for (char& c : relativeBackslashed) {
        if (c == '/') c = '\\';
    }
    const std::string forms[] = {dir.path(), dir.path() + "/", dir.path() + "\\", backslashed, backslashed + "\\",
                                 relative, relativeBackslashed};
    for (const std::string& form : forms) {
        const std::string out = dir.path() + "/out.xml";
        CommandResult result = runRozovurar({form, out});
        EXPECT_EQ(result.console, success) << form;
        EXPECT_EQ(contentOf(readFile(out), "A"), "a") << form;
    }
}

// Page sizes are 32-bit: a page of 2 GiB is refused before anything is read
// (the file is sparse: it takes no disk space).
// Pages end at their first zero byte and nothing past it is read: sparse
// files of 3 GiB (larger than any page may be) cost what they store.
TEST(ExtractFiles, PagesEndAtTheirFirstZeroByteHoweverLargeTheFile) {
    TempDir dir;
    const std::string category = dir.write("temas/Tema.php.htm", page(articleBlock("../grande.php.htm", "Grande")));
    const std::string article = dir.write("grande.php.htm", body("<p>texto</p>"));
    for (const std::string& file : {category, article}) std::filesystem::resize_file(file, 3ULL << 30);
    const std::string out = dir.path() + "/out.xml";
    CommandResult result = runRozovurar({dir.path(), out});
    EXPECT_EQ(result.console, success);
    EXPECT_NE(readFile(out).find("<title>Grande</title>"), std::string::npos);
    EXPECT_NE(readFile(out).find("<p>texto</p>"), std::string::npos);
}

TEST(ExtractFiles, PubDateInUtc) {
    TimeZone zone("UTC");
    TempDir dir;
    dir.write("temas/Tema.php.htm",
              page(articleBlock("../a.php.htm", "A", dated("Sabado, 5 de Julio de 2008 09:07")) +
                   articleBlock("../b.php.htm", "B", dated("Martes, 31 de Junio de 2008 23:59")) +
                   articleBlock("../c.php.htm", "C", dated("Lunes, 1 de Enero de 1968 10:00"))));
    for (const char* name : {"a.php.htm", "b.php.htm", "c.php.htm"}) dir.write(name, body("x"));
    const std::string out = dir.path() + "/out.xml";
    ASSERT_EQ(runRozovurar({dir.path(), out}).status, 0);
    const std::string file = readFile(out);
    EXPECT_NE(file.find("<title>A</title>\r\n\t<link></link>\r\n\t<pubDate>Sat Jul 05 09:07:00 2008\r\n</pubDate>"),
              std::string::npos);
    EXPECT_NE(file.find("<title>B</title>\r\n\t<link></link>\r\n\t<pubDate>Tue Jul 01 23:59:00 2008\r\n</pubDate>"),
              std::string::npos);
    EXPECT_NE(file.find("<title>C</title>\r\n\t<link></link>\r\n\t<pubDate></pubDate>"), std::string::npos);
}

// Accepted difference: an export path that names an input page only by
// Windows' own rules (letter case, a trailing dot) is that page on Windows,
// and refused there; on Linux it is a new file.
TEST(ExtractFiles, ExportPathNamingAPageByWindowsRules) {
    for (const std::string name : {"/ARTICULO.PHP.HTM", "/articulo.php.htm."}) {
        TempDir dir;
        dir.write("temas/Tema.php.htm", page(articleBlock("../articulo.php.htm", "A")));
        dir.write("articulo.php.htm", body("a"));
        CommandResult result = runRozovurarAlone({dir.path(), dir.path() + name});
        if (testingWindowsBuild()) {
            EXPECT_EQ(result.console, phaseTwoFails + "No se puede abrir el fichero de salida.\n") << name;
            EXPECT_EQ(result.status, 1) << name;
        } else {
            EXPECT_EQ(result.console, success) << name;
            EXPECT_EQ(result.status, 0) << name;
        }
        EXPECT_EQ(readFile(dir.path() + "/articulo.php.htm"), body("a")) << name;
    }
}

}  // namespace
