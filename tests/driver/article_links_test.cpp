// Article pages named by links with "#", "?" and %XX parts, and links that
// climb out of the extract, on the real binary.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>

#include "test_support.h"

namespace {



TEST(ArticleLinks, AnchorQueryAndEscapedNamesFindTheirPage) {
    TempDir dir;
    dir.write("temas/Tema.php.htm",
              page(articleBlock("../almohadilla.php.htm#comentarios", "Almohadilla") +
                   articleBlock("../pregunta.php.htm?x=1", "Pregunta") +
                   articleBlock("../mi%20viaje.php.htm", "Espacio") +
                   articleBlock("../exacto.php.htm#c", "Exacto") +
                   articleBlock("../mi%20viaje.php.htm#arriba", "Ambos")));
    dir.write("almohadilla.php.htm", body("almohadilla"));
    dir.write("pregunta.php.htm", body("pregunta"));
    dir.write("mi viaje.php.htm", body("viaje"));
    dir.write("exacto.php.htm", body("sin almohadilla"));
    dir.write("exacto.php.htm#c", body("con almohadilla"));
    // The export file is created where the "#" link would point to by its
    // whole name: it must not be taken for that page.
    const std::string out = dir.path() + "/almohadilla.php.htm#comentarios";

    CommandResult result = runRozovurar({dir.path(), out});
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(result.console, "Categorizando articulos.... OK\nGuardando articulos... OK\n");
    std::string file = readFile(out);
    EXPECT_EQ(contentOf(file, "Almohadilla"), "almohadilla");
    EXPECT_EQ(contentOf(file, "Pregunta"), "pregunta");
    EXPECT_EQ(contentOf(file, "Espacio"), "viaje");
    EXPECT_EQ(contentOf(file, "Exacto"), "con almohadilla");
    // The page of "Espacio" again: one post, under the first record's title.
    EXPECT_EQ(contentOf(file, "Ambos"), "(no item)");

    // A page found through a shortened link is still an input page.
    std::remove(out.c_str());
    result = runRozovurar({dir.path(), dir.path() + "/almohadilla.php.htm"});
    EXPECT_EQ(result.console,
              "Categorizando articulos.... OK\nGuardando articulos... ERROR\n"
              "Error: No se puede abrir el fichero de salida.\n");
    EXPECT_EQ(readFile(dir.path() + "/almohadilla.php.htm"), body("almohadilla"));
}

// One page listed on several category pages, its link spelt in other
// ways, under another title or date: one post with the first title and
// date, every category, and the tags of all, each once.
TEST(ArticleLinks, ListingsOfOnePageAreOnePost) {
    const auto tagged = [](const std::vector<std::string>& names, const std::string& date) {
        std::string links;
        for (const std::string& name : names) links += "<a>" + name + "</a>, ";
        return "<p class=\"tags\">" + links + "</p>" + dated(date);
    };
    const std::string marzo = "Lunes, 5 de Marzo de 2007 13:45";
    TempDir dir;
    dir.write("temas/Alta.php.htm", page(articleBlock("../viaje.php.htm", "Viaje", tagged({"a", "b", "a"}, marzo))));
    dir.write("temas/Baja.php.htm",
              page(articleBlock("../viaje.php.htm#comentarios", "Viaje", tagged({"b", "c"}, marzo)) +
                   articleBlock("../otro.php.htm", "Otro", tagged({"a"}, marzo)) +
                   articleBlock("../VIAJE.php.htm", "El viaje", tagged({"d"}, "Martes, 6 de Marzo de 2007 9:00"))));
    dir.write("temas/Costa.php.htm", page(articleBlock("../vi%61je.php.htm", "Viaje", tagged({"e", "a"}, marzo))));
    dir.write("viaje.php.htm",
              page("<div class=\"textoarticulo\">viaje</div><div class=\"comentario\"><p class=\"autorcomentario\">"
                   "<a>Ana</a></p><div class=\"textocomentario\">Hola</div></div>"));
    dir.write("otro.php.htm", body("otro"));
    const std::string out = dir.path() + "/out.xml";

    CommandResult result = runRozovurar({dir.path(), out});
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(out);
    EXPECT_EQ(count(file, "<item>"), 2u);
    EXPECT_EQ(contentOf(file, "El viaje"), "(no item)");
    const size_t start = file.find("<title>Viaje</title>");
    ASSERT_NE(start, std::string::npos);
    const std::string item = file.substr(start, file.find("</item>", start) - start);
    std::string terms;
    for (size_t at = item.find("\t<category"); at != std::string::npos; at = item.find("\t<category", at + 1)) {
        const size_t name = item.find("CDATA[", at) + 6;
        const std::string line = item.substr(at, item.find('>', at) + 1 - at);
        if (line == "\t<category>" || line == "\t<category domain=\"tag\">") {
            terms += item.substr(name, item.find("]]>", name) - name) + " ";
        }
    }
    EXPECT_EQ(terms, "Alta Baja Costa a b a c d e ");
    EXPECT_NE(item.find("<wp:post_date>2007-03-05 13:45:00</wp:post_date>"), std::string::npos);
    EXPECT_EQ(count(item, "<wp:comment>"), 1u);
    EXPECT_LT(start, file.find("<title>Otro</title>"));
}

// Each link needs its "#" part dropped, so each page is looked up in the
// listing of the extract: listing the directory again for every article
// would take minutes here (the test's timeout guards against that).
TEST(ArticleLinks, ManyAnchoredLinksInALargeExtract) {
    TempDir dir;
    std::string blocks;
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "articulo-" + std::to_string(i) + ".php.htm";
        dir.write(name, body(std::to_string(i)));
        blocks += articleBlock("../" + name + "#comentarios", "T" + std::to_string(i));
    }
    dir.write("temas/Tema.php.htm", page(blocks));
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    ASSERT_EQ(result.status, 0) << result.console;
    std::string file = readFile(dir.path() + "/out.xml");
    EXPECT_EQ(contentOf(file, "T0"), "0");
    EXPECT_EQ(contentOf(file, "T9999"), "9999");
}

// Watches a file for being opened.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch_ = inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() { close(fd_); }
    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    bool opened() const {
        char events[4096];
        return read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
    int watch_ = -1;
};

TEST(ArticleLinks, LinksThatClimbOutOfTheExtractOpenNothingThere) {
    const char* const links[] = {"../../secreto.php.htm", "../sub/../../secreto.php.htm",
                                 "../%2e%2e/secreto.php.htm", "../..%5csecreto.php.htm"};
    for (const char* link : links) {
        TempDir root;
        const std::string secret = root.write("secreto.php.htm", body("SECRETO"));
        root.write("blog/temas/Tema.php.htm",
                   page(articleBlock("../bueno.php.htm", "Bueno") + articleBlock(link, "Fuera", "<p class=\"tags\"><a>t</a></p>")));
        root.write("blog/bueno.php.htm", body("bueno"));
        root.makeDirectory("blog/sub");
        const std::string out = root.path() + "/out.xml";
        OpenWatch watch(secret);
        ASSERT_TRUE(watch.watching());

        CommandResult result = runRozovurar({root.path() + "/blog", out});
        EXPECT_EQ(result.console,
                  "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: Fichero no encontrado\n")
            << link;
        EXPECT_EQ(result.status, 1) << link;
        EXPECT_FALSE(watch.opened()) << link;
        EXPECT_FALSE(fileExists(out)) << link;
    }
}

}  // namespace
