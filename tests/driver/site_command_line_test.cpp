// A refused --sitio address stops both programs before anything is read.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(SiteCommandLine, RefusedAddressStopsBothProgramsBeforeAnyFile) {
    const TempDir dir;
    const std::string exportFile = dir.path() + "/sitio.xml";
    const std::string sample = std::string(ROZOVURAR_SOURCE_DIR) + "/examples/blog";
    // The path of this address holds a space; the run must stop with status 2, the error first and
    // the usage after it.
    const CommandResult converted = runRozovurar({"--sitio", "http://a.es/x y", sample, exportFile});
    EXPECT_EQ(converted.status, 2);
    EXPECT_EQ(converted.console.rfind("Error: La ruta de la dirección", 0), 0u) << converted.console;
    EXPECT_NE(converted.console.find("vorquiaex <directorio_extracto> <fichero_wp>"), std::string::npos);
    // The sample extract exists, so the absence of the export file shows the refusal came from the
    // address alone.
    EXPECT_FALSE(fileExists(exportFile));

    // The checker refuses a scheme other than http or https, and its usage line also lists its own
    // options.
    const CommandResult checked = runRozovurarCheck({"--json", "--sitio", "gopher://a.es", sample});
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.console.rfind("Error: La dirección debe empezar", 0), 0u) << checked.console;
    EXPECT_NE(checked.console.find("[--json] [--sitio <direccion>] <directorio_extracto>"), std::string::npos);
}

}  // namespace
