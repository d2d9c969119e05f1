// The check and the converter read the same extract the same way, however
// damaged: copies of the sample with random edits to their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Pieces of markup the readers look for, and pieces that break them.
const std::vector<std::string> fragments = {
    "<div class=\"articulo\">", "<div class=\"comentario\">", "<div class=\"textoarticulo\">",
    "<div class=\"infoadicional\">", "<p class=\"tags\">", "<p class=\"autorcomentario\">",
    "<p class=\"infocomentario\">", "<div class=\"textocomentario\">", "</div>", "</p>", "</a>", "<h2>",
    "<h2><a href=\"../falta.php.htm\">", "<h2><a href=\"../../fuera.php.htm\">", "<a href=\"#\">",
    "<img src=\"../upload/falta.jpg\">", "<img src=\"http://fotos.example/x.jpg\">", "<!--", "-->", "<script>",
    std::string("\0", 1), "Lunes, 31 de Junio de 2008 25:61", "31/13/2008 10:00", "\xe1\xf1", "]]>", "<",
};

std::vector<fs::path> pagesOf(const fs::path& extract) {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(extract)) {
        if (entry.is_regular_file() && entry.path().extension() == ".htm") pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// One random edit of one page: a piece cut out, copied elsewhere or put in,
// or the page removed.
void mutate(std::mt19937& random, const fs::path& extract) {
    const std::vector<fs::path> pages = pagesOf(extract);
    if (pages.empty()) return;
    const fs::path target = pages[random() % pages.size()];
    std::string text = readFile(target.string());
    const size_t at = random() % (text.size() + 1);
    const size_t length = std::min<size_t>(text.size() - at, 1 + random() % 200);
    switch (random() % 5) {
        case 0: text.erase(at, length); break;
        case 1: text.insert(random() % (text.size() + 1), text.substr(at, length)); break;
        case 2:
        case 3: {
            // Most often at a tag's edge, where markup changes the tree.
            size_t edge = text.find_first_of("<>", at);
            if (edge == std::string::npos) edge = at;
            text.insert(edge, fragments[random() % fragments.size()]);
            break;
        }
        default: fs::remove(target); return;
    }
    std::ofstream(target, std::ios::binary) << text;
}

TEST(CheckAgreement, MutatedCopiesOfTheSample) {
    const fs::path sample = fs::path(ROZOVURAR_SOURCE_DIR) / "examples" / "blog";
    for (unsigned copy = 0; copy < 400; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        TempDir dir;
        const fs::path extract = fs::path(dir.path()) / "blog";
        fs::copy(sample, extract, fs::copy_options::recursive);
        std::mt19937 random(copy);
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits) mutate(random, extract);
        // The conversion is compared with the check of the same copy.
        runRozovurarAlone({extract.string(), dir.path() + "/out.xml"});
        if (HasFailure()) break;
    }
}

}  // namespace
