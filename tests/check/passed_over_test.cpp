// rozovurar-check end to end on what the readers pass over without a word
// of their own: files in temas that are not category pages, article pages
// no listing links to, tags that do not arrive as the page shows them; and
// the wording of a few findings and of the summary.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using Json = nlohmann::json;

const std::string aDate = dated("Lunes, 5 de Marzo de 2007 13:45");

std::string block(const std::string& page, const std::string& title, const std::string& tags = "") {
    return articleBlock("../" + page, title, tags + aDate);
}
std::string tagsOf(const std::string& inner) { return "<p class=\"tags\">" + inner + "</p>"; }
std::string articlePage(const std::string& text) { return page("<div class=\"textoarticulo\">" + text + "</div>"); }

struct Expected {
    std::string kind;
    std::string file;
    std::string article;
    std::string detailHolds;  // a piece of its detail, when it matters
};

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, content
    std::vector<Expected> findings;                           // every one a loss
};

std::vector<Case> cases() {
    const std::string viajes = "temas/Viajes.php.htm";
    const std::string a = "a.php.htm";
    const std::string textA = articlePage("Texto");
    // 199 letters and one accented: the nicenames of both are 200
    // letters, the second's number takes it past what WordPress keeps.
    const std::string longName = "temas/" + std::string(199, 'c');
    return {
        {"FilesInTemasNotReadAsCategoryPages",
         // Blocks in pages saved under other names, at any depth; the
         // article page only they list is not reached either.
         {{viajes, page(block(a, "Uno"))},
          {a, textA},
          {"b.php.htm", textA},
          {"temas/Recetas.php.html", page(block("b.php.htm", "Gazpacho") + block(a, "Uno"))},
          {"temas/Libros.htm", page(block(a, "Quijote"))},
          {"temas/Cine.php", page(block(a, "Casablanca"))},
          {"temas/Viejo.php.htm.bak", page(block(a, "Antiguo"))},
          {"temas/guardadas/Otra.php.htm", page(block(a, "Guardada"))},
          {"temas/foto.jpg", "\xff\xd8\xff jpeg"},
          {"temas/Notas.txt", page("<p>sin bloques</p>")}},
         {{"page-not-listed", "b.php.htm", "", "textoarticulo"},
          {"block-not-read", "temas/Cine.php", "Casablanca", "no se lee como p\xc3\xa1gina de categor\xc3\xad" "a"},
          {"block-not-read", "temas/Libros.htm", "Quijote", ""},
          {"block-not-read", "temas/Recetas.php.html", "Gazpacho", ""},
          {"block-not-read", "temas/Recetas.php.html", "Uno", ""},
          {"block-not-read", "temas/Viejo.php.htm.bak", "Antiguo", ""},
          {"block-not-read", "temas/guardadas/Otra.php.htm", "Guardada", ""}}},
        {"ArticlePagesNoListingReaches",
         // At any depth and in either case; a page without an article
         // text, one under upload, and the pages listed (one only through
         // a "#" part) are not.
         {{viajes, page(block(a + "#comentarios", "Uno") + block("sub/c.php.htm", "Tres"))},
          {a, textA},
          {"sub/c.php.htm", textA},
          {"huerfana.php.htm", textA},
          {"viejas/2007/Perdida.HTML", articlePage("Otra")},
          {"viejas/indice.htm", page("<p>indice</p>")},
          {"upload/copia.htm", textA},
          {"notas.txt", textA}},
         {{"page-not-listed", "huerfana.php.htm", "", ""},
          {"page-not-listed", "viejas/2007/Perdida.HTML", "", ""}}},
        {"TagsThatDoNotArriveAsShown",
         {{viajes, page(block(a, "Uno", tagsOf("Roma, Paris")) +
                        block("b.php.htm", "Dos",
                              tagsOf("<a href=\"#\"><!-- nueva -->Roma</a> <a href=\"#\"><span>Paris</span></a> "
                                     "<a href=\"#\"><img src=\"t.gif\">Londres</a> <a href=\"#\">Viajes, Playa</a> "
                                     "<a href=\"#\">Ro<b>ma</b></a> <a href=\"#\">Bien</a> <a href=\"#\"></a>")))},
          {a, textA},
          {"b.php.htm", textA}},
         {{"tags-lost", viajes, "Uno", "no tiene enlaces"},
          {"tags-lost", viajes, "Dos", "comentario HTML"},
          {"tags-lost", viajes, "Dos", "empieza por <span>"},
          {"tags-lost", viajes, "Dos", "empieza por <img>"},
          {"tags-lost", viajes, "Dos", "llegan \"Viajes\", \" Playa\""},
          {"tags-lost", viajes, "Dos", "llega \"Ro\""}}},
        {"ATagsParagraphTwoBlocksTakeIsLookedAtOnce",
         // The first block has none of its own and takes the second's.
         {{viajes, page(block(a, "Uno") + block("b.php.htm", "Dos", tagsOf("Roma, Paris")))},
          {a, textA},
          {"b.php.htm", textA}},
         {{"tags-lost", viajes, "Uno", "no tiene enlaces"}}},
        {"TagsBesideTheLinksWrittenWithout",
         // A label and separators are no tags; a name outside the links is.
         {{viajes, page(block(a, "Uno", tagsOf("Etiquetas: <a href=\"#\">Roma</a>, Paris, <b>Lyon</b>")) +
                        block("b.php.htm", "Dos",
                              tagsOf("Etiquetas: <a href=\"#\">Roma</a> | <a href=\"#\">Paris</a>.&nbsp;&middot;&#160;"
                                     "&mdash;&#8226; <a href=\"#\">Lyon</a>")) +
                        block("c.php.htm", "Tres", tagsOf("<a href=\"#\">Roma</a>, &Aacute;vila")))},
          {"c.php.htm", textA},
          {a, textA},
          {"b.php.htm", textA}},
         {{"tags-lost", viajes, "Uno", "fuera de sus enlaces \"Paris\", \"Lyon\""},
          {"tags-lost", viajes, "Tres", "fuera de sus enlaces \"&Aacute;vila\""}}},
        {"NicenamesWordPressCutsIntoAnother",
         {{longName + "\xc3\xa9.php.htm", page(block(a, "Uno"))},
          {longName + "\xc3\xb1.php.htm", page(block("b.php.htm", "Dos"))},
          {a, textA},
          {"b.php.htm", textA}},
         {{"wordpress-too-long", longName + "\xc3\xb1.php.htm", "", "no la crea ni avisa, y archiva sus entradas en"}}},
    };
}

TEST(PassedOver, WhatNoReaderTakesIsALoss) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string extract = dir.makeDirectory("blog");
        for (const auto& [path, content] : c.files) dir.write("blog/" + path, content);

        const CommandResult result = runRozovurarCheck({"--json", extract});
        const Json report = Json::parse(result.console);
        std::vector<Json> losses;
        for (const Json& f : report["findings"]) {
            if (f["loss"]) losses.push_back(f);
        }
        ASSERT_EQ(losses.size(), c.findings.size()) << report.dump(1);
        for (size_t i = 0; i < losses.size(); ++i) {
            EXPECT_EQ(losses[i]["kind"], c.findings[i].kind) << i;
            EXPECT_EQ(losses[i]["file"], c.findings[i].file) << i;
            EXPECT_EQ(losses[i]["article"], c.findings[i].article) << i;
            const std::string detail = losses[i]["detail"];
            EXPECT_NE(detail.find(c.findings[i].detailHolds), std::string::npos) << detail;
            EXPECT_EQ(detail.find("Failed to import"), std::string::npos) << detail;
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(report["stop"].is_null());
        // The converter, on the same extract, runs as the check says.
        EXPECT_EQ(runRozovurar({extract, dir.path() + "/out.xml"}).status, 0);
    }
}

// The walk for pages no listing links to goes through each directory
// once, however links lead back to it, and never out of the extract.
TEST(PassedOver, TheWalkForUnlistedPagesEndsAndStaysInside) {
    if (testingWindowsBuild()) GTEST_SKIP() << "symbolic links are made on Linux";
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm", page(block("a.php.htm", "Uno")));
    dir.write("blog/a.php.htm", articlePage("Texto"));
    dir.write("blog/viejas/b.php.htm", articlePage("Sin listado"));
    dir.write("fuera/c.php.htm", articlePage("Fuera"));
    ASSERT_EQ(symlink("..", (dir.path() + "/blog/viejas/arriba").c_str()), 0);
    ASSERT_EQ(symlink("viejas", (dir.path() + "/blog/atajo").c_str()), 0);
    ASSERT_EQ(symlink("../fuera", (dir.path() + "/blog/fuera").c_str()), 0);
    const CommandResult result = runRozovurarCheck({"--json", extract});
    const Json report = Json::parse(result.console);
    ASSERT_EQ(report["findings"].size(), 1u) << report.dump(1);
    EXPECT_EQ(report["findings"][0]["kind"], "page-not-listed");
    const std::string file = report["findings"][0]["file"];
    EXPECT_TRUE(file == "atajo/b.php.htm" || file == "viejas/b.php.htm") << file;
}

TEST(PassedOver, CountsOfOneAreSingular) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm", page(block("a.php.htm", "Uno", tagsOf("<a href=\"#\">sol</a>"))));
    dir.write("blog/a.php.htm",
              page("<div class=\"textoarticulo\">Texto</div><div class=\"comentario\"><p class=\"autorcomentario\">"
                   "<a href=\"#\">Ana</a></p><div class=\"textocomentario\">Hola</div><p class=\"infocomentario\">"
                   "<a href=\"#\">10/07/2008 08:00</a></p></div>"));
    EXPECT_NE(runRozovurarCheck({extract}).console.find(
                  "Resumen: 1 p\xc3\xa1gina de categor\xc3\xad" "a, 1 bloque de art\xc3\xad" "culo, 1 entrada, "
                  "1 comentario, 1 etiqueta distinta.\n"),
              std::string::npos);
    dir.write("blog/temas/Zoo.php.htm", page(block("b.php.htm", "Dos", tagsOf("<a href=\"#\">luna</a>"))));
    dir.write("blog/b.php.htm", articlePage("Texto"));
    EXPECT_NE(runRozovurarCheck({extract}).console.find(
                  "Resumen: 2 p\xc3\xa1ginas de categor\xc3\xad" "a, 2 bloques de art\xc3\xad" "culo, 2 entradas, "
                  "1 comentario, 2 etiquetas distintas.\n"),
              std::string::npos);
}

TEST(PassedOver, ABodyOverTenMegabytesNamesTheImportersThatDropIt) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm", page(block("a.php.htm", "Uno")));
    dir.write("blog/a.php.htm", articlePage(std::string(10000001, 'x')));
    const CommandResult result = runRozovurarCheck({"--json", extract});
    const Json report = Json::parse(result.console);
    ASSERT_EQ(report["findings"].size(), 1u) << report.dump(1);
    EXPECT_EQ(report["findings"][0]["kind"], "body-large");
    const std::string detail = report["findings"][0]["detail"];
    EXPECT_NE(detail.find("anteriores al 0.9 descartan este texto y alteran las referencias"), std::string::npos)
        << detail;
    EXPECT_EQ(result.status, 0);
}

}  // namespace
