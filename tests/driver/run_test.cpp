// The command line, the console lines and the exit status, on the real binary.
#include <gtest/gtest.h>

#include <functional>

#include "test_support.h"

namespace {

// The whole console text a wrong argument count must print, compared byte for byte, so any change
// to the wording or the line breaks fails the test.
const std::string usage =
    "RozovurAr - Extrae los articulos de Vorquia para portarlos a Wordpress\n"
    "   vorquiaex <directorio_extracto> <fichero_wp>\n";

// Builds the smallest extract that converts: one category page under temas whose block links to an
// article one level up by "../viaje.php.htm", and that article holding a single paragraph.
std::string oneArticleExtract(const TempDir& dir) {
    dir.write("temas/Viajes.php.htm", page(articleBlock("../viaje.php.htm", "Viaje")));
    dir.write("viaje.php.htm", page("<div class=\"textoarticulo\"><p>Hola</p></div>"));
    return dir.path();
}

TEST(RunDriver, WrongArgumentCountPrintsUsageAndCreatesNothing) {
    TempDir dir;
    // Zero, one and three arguments; only exactly two are accepted.
    const std::vector<std::vector<std::string>> cases = {
        {}, {dir.path()}, {dir.path(), dir.path() + "/out.xml", "extra"}};
    for (const auto& arguments : cases) {
        CommandResult result = runRozovurar(arguments);
        EXPECT_EQ(result.console, usage);
        EXPECT_EQ(result.status, 2);
    }
    // Checked after every case, so even the three-argument case, which names out.xml, must leave
    // no export behind.
    EXPECT_FALSE(fileExists(dir.path() + "/out.xml"));
}

// What a run prints and returns, and whether it leaves an export file.
TEST(RunDriver, ConsoleLinesExitStatusAndExportFile) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> extract;  // builds it, returns its path
        std::string exportName;                                // under the temporary directory
        std::string console;
        int status;
        bool exportCreated;
    };
    const Case cases[] = {
        {"success", [](const TempDir& dir) {
             oneArticleExtract(dir);
             dir.write("temas/Otra.php.htm", page(""));
             return dir.path();
         },
         "/out.xml", "Categorizando articulos..... OK\nGuardando articulos... OK\n", 0, true},
        {"no category pages", [](const TempDir& dir) {
             // A file in temas without the .php.htm ending is not taken as a category page.
             dir.write("temas/leeme.txt", "x");
             return dir.path();
         },
         "/out.xml", "Categorizando articulos... ERROR\nError: No se encontraron categorias. Imposible continuar.\n", 1,
         false},
        {"no extract directory", [](const TempDir& dir) { return dir.path() + "/missing"; },
         "/out.xml", "Categorizando articulos... ERROR\nError: No se encontraron categorias. Imposible continuar.\n", 1,
         false},
        // An unset shell variable names no directory, not the root's /temas.
        {"empty extract directory", [](const TempDir&) { return std::string(); },
         "/out.xml", "Categorizando articulos... ERROR\nError: No se encontraron categorias. Imposible continuar.\n", 1,
         false},
        {"extract directory empty once trimmed", [](const TempDir&) { return std::string("\\"); },
         "/out.xml", "Categorizando articulos... ERROR\nError: No se encontraron categorias. Imposible continuar.\n", 1,
         false},
        {"category page that is a directory", [](const TempDir& dir) {
             // A directory named like a category page is reported as a file not found rather than
             // as no categories.
             dir.makeDirectory("temas/Carpeta.php.htm");
             return dir.path();
         },
         "/out.xml", "Categorizando articulos... ERROR\nError: Fichero no encontrado\n", 1, false},
        {"export file that cannot be opened", [](const TempDir& dir) { return oneArticleExtract(dir); },
         "/no/such/dir/out.xml",
         "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: No se puede abrir el fichero de salida.\n",
         1, false},
    };
    for (const Case& c : cases) {
        // A fresh directory per case keeps one case's files out of the next.
        TempDir dir;
        const std::string extract = c.extract(dir);
        // The export path is always inside the temporary directory, so the failing case points at
        // a subdirectory that does not exist there.
        CommandResult result = runRozovurar({extract, dir.path() + c.exportName});
        EXPECT_EQ(result.console, c.console) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(fileExists(dir.path() + c.exportName), c.exportCreated) << c.name;
    }
}

TEST(RunDriver, OneTrailingBackslashIsTrimmed) {
    TempDir dir;
    oneArticleExtract(dir);
    CommandResult result = runRozovurar({dir.path() + "\\", dir.path() + "/out.xml"});
    EXPECT_EQ(result.status, 0) << result.console;
    // Two backslashes keep one, which still separates the directory.
    result = runRozovurar({dir.path() + "\\\\", dir.path() + "/out2.xml"});
    EXPECT_EQ(result.status, 0) << result.console;
}

}  // namespace
