// The command line, the console lines and the exit status, on the real binary.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

const std::string usage =
    "RozovurAr - Extrae los articulos de Vorquia para portarlos a Wordpress\n"
    "   vorquiaex <directorio_extracto> <fichero_wp>\n";

std::string oneArticleExtract(const TempDir& dir) {
    dir.write("temas/Viajes.php.htm", page(articleBlock("../viaje.php.htm", "Viaje")));
    dir.write("viaje.php.htm", page("<div class=\"textoarticulo\"><p>Hola</p></div>"));
    return dir.path();
}

TEST(RunDriver, WrongArgumentCountPrintsUsageAndCreatesNothing) {
    TempDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {}, {dir.path()}, {dir.path(), dir.path() + "/out.xml", "extra"}};
    for (const auto& arguments : cases) {
        CommandResult result = runRozovurar(arguments);
        EXPECT_EQ(result.console, usage);
        EXPECT_EQ(result.status, 2);
    }
    EXPECT_FALSE(fileExists(dir.path() + "/out.xml"));
}

TEST(RunDriver, SuccessfulRunShowsTwoLinesAndExitsZero) {
    TempDir dir;
    oneArticleExtract(dir);
    dir.write("temas/Otra.php.htm", page(""));
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    EXPECT_EQ(result.console, "Categorizando articulos..... OK\nGuardando articulos... OK\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(fileExists(dir.path() + "/out.xml"));
}

TEST(RunDriver, NoCategoryPagesFailsBeforeTheExportFile) {
    TempDir dir;
    dir.write("temas/leeme.txt", "x");
    for (const std::string& extract : std::vector<std::string>{dir.path(), dir.path() + "/missing"}) {
        CommandResult result = runRozovurar({extract, dir.path() + "/out.xml"});
        EXPECT_EQ(result.console,
                  "Categorizando articulos... ERROR\n"
                  "Error: No se encontraron categorias. Imposible continuar.\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_FALSE(fileExists(dir.path() + "/out.xml"));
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

TEST(RunDriver, ExportFileThatCannotBeOpenedFailsInPhaseTwo) {
    TempDir dir;
    oneArticleExtract(dir);
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/no/such/dir/out.xml"});
    EXPECT_EQ(result.console,
              "Categorizando articulos.... OK\n"
              "Guardando articulos... ERROR\n"
              "Error: No se puede abrir el fichero de salida.\n");
    EXPECT_EQ(result.status, 1);
}

TEST(RunDriver, CategoryPageThatIsADirectoryIsFileNotFound) {
    TempDir dir;
    dir.makeDirectory("temas/Carpeta.php.htm");
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    EXPECT_EQ(result.console, "Categorizando articulos... ERROR\nError: Fichero no encontrado\n");
    EXPECT_EQ(result.status, 1);
}

}  // namespace
