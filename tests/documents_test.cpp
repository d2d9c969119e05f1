// The README and the Spanish guide show what the programs print on the
// sample extract, and the check's usage. Those blocks are the programs' own output, run here, so
// that a change to a message or to the sample shows up as a wrong document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string sourceDir = ROZOVURAR_SOURCE_DIR;
const std::vector<std::string> documents = {"README.md", "docs/guia.md"};

// Runs a program from `directory`, as a user at a prompt there would: the
// check names the extract as it was typed.
CommandResult runIn(const std::string& directory, std::vector<std::string> words) {
    words.insert(words.begin(), {"/bin/sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh", directory});
    return runProgram(words);
}

// The sample with what the documents' example of losses says it lacks: one
// article page deleted, one image removed and one date changed to 31 April.
void makeDamagedCopy(const fs::path& copy) {
    fs::copy(sourceDir + "/examples/blog", copy, fs::copy_options::recursive);
    fs::remove(copy / "roscon-de-reyes.php.htm");
    fs::remove(copy / "upload/2008/gazpacho-andaluz.jpg");
    const fs::path viajes = copy / "temas/Viajes.php.htm";
    std::string page = readFile(viajes.string());
    const std::string date = "2 de Abril de 2008 7:45";
    const size_t at = page.find(date);
    ASSERT_NE(at, std::string::npos) << "the sample's date of \"Primavera en el Jerte\" changed";
    page.replace(at, date.size(), "31 de Abril de 2008 7:45");
    std::ofstream(viajes, std::ios::binary) << page;
}

struct ShownRun {
    const char* what;
    CommandResult result;
    int status;
};

std::vector<ShownRun> shownRuns() {
    std::vector<ShownRun> runs;
    TempDir dir;
    runs.push_back({"rozovurar-check examples/blog", runIn(sourceDir, {ROZOVURAR_CHECK_BINARY, "examples/blog"}), 0});
    runs.push_back({"rozovurar-check (its usage)", runIn(sourceDir, {ROZOVURAR_CHECK_BINARY}), 2});
    runs.push_back({"rozovurar examples/blog blog.xml",
                    runIn(sourceDir, {ROZOVURAR_BINARY, "examples/blog", dir.path() + "/blog.xml"}), 0});
    makeDamagedCopy(fs::path(dir.path()) / "mi-blog");
    runs.push_back({"rozovurar-check mi-blog (the damaged copy)",
                    runIn(dir.path(), {ROZOVURAR_CHECK_BINARY, "mi-blog"}), 1});
    return runs;
}

TEST(Documents, ShowWhatTheProgramsPrintOnTheSample) {
    const std::vector<ShownRun> runs = shownRuns();
    for (const std::string& document : documents) {
        const std::string text = readFile(sourceDir + "/" + document);
        for (const ShownRun& run : runs) {
            EXPECT_EQ(run.result.status, run.status) << run.what << "\n" << run.result.console;
            const std::string block = "```\n" + run.result.console + "```\n";
            EXPECT_NE(text.find(block), std::string::npos)
                << document << " should show what `" << run.what << "` prints, in a block of its own:\n"
                << block;
        }
    }
}

}  // namespace
