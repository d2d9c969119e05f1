// The program's folders form layers: a file includes only from its own
// folder or from a layer below. A header-only include across the layers
// would still compile, so this test is what keeps the order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders by layer, from the bottom; folders of one layer include nothing
// of each other.
const std::map<std::string, int> layerOf = {
    {"chars", 0}, {"platform", 1}, {"parser", 1}, {"text", 2}, {"extract", 3}, {"export", 4},
    {"words", 5},  // what both programs print, for the two programs only
    {"driver", 6}, {"check", 6},
    {"web", 7},  // the browser page's module, over both programs
};

// The folder an include line names ("export" for #include "export/item.h"),
// or "" when the line includes no file of ours.
std::string includedFolder(const std::string& line) {
    const std::string directive = "#include \"";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, directive.size(), directive) != 0) return "";
    start += directive.size();
    const size_t slash = line.find('/', start);
    const size_t quote = line.find('"', start);
    if (slash == std::string::npos || slash > quote) return "(no folder)";
    return line.substr(start, slash - start);
}

// Every include line of the program that breaks the order, as
// "file:line: text".
std::vector<std::string> upwardIncludes(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& [folder, layer] : layerOf) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string included = includedFolder(line);
                if (included.empty() || included == folder) continue;
                const auto known = layerOf.find(included);
                if (known == layerOf.end() || known->second >= layer) {
                    found.push_back(folder + "/" + entry.path().filename().string() + ":" + std::to_string(number) +
                                    ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(Layers, NoIncludeReachesAFolderAboveItsOwn) {
    const std::vector<std::string> found = upwardIncludes(ROZOVURAR_SOURCE_DIR);
    for (const std::string& include : found) ADD_FAILURE() << include;
}

TEST(Layers, TheCheckSeesIncludes) {
    EXPECT_EQ(includedFolder("#include \"driver/run.h\""), "driver");
    EXPECT_EQ(includedFolder("  #include \"text/slug.h\"  // why"), "text");
    EXPECT_EQ(includedFolder("#include \"run.h\""), "(no folder)");
    EXPECT_EQ(includedFolder("#include <string>"), "");
    EXPECT_EQ(includedFolder("// #include \"driver/run.h\""), "");
}

}  // namespace
