// Article pages named by links with "#", "?" and %XX parts, and links that
// climb out of the extract, on the real binary.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "test_support.h"

namespace {

const std::string success = "Categorizando articulos.... OK\nGuardando articulos... OK\n";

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

// Links of any length are resolved name by name: "./" 3,000 times (6 KB,
// more than Linux opens as one path) and 400,000 times (800 KB), or a
// directory entered and left 100,000 times, find the page the plain link
// finds, for the same export byte for byte (the test's timeout guards
// against a resolution slower than linear).
TEST(ArticleLinks, LinksOfAnyLengthFindTheirPage) {
    const auto exportWith = [](const std::string& link) {
        TempDir dir;
        dir.write("temas/Tema.php.htm", page(articleBlock(link, "A")));
        dir.write("a.php.htm", body("a"));
        dir.makeDirectory("sub");
        const CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
        EXPECT_EQ(result.console, success) << link.size();
        return readFile(dir.path() + "/out.xml");
    };
    const std::string plain = exportWith("../a.php.htm");
    ASSERT_EQ(contentOf(plain, "A"), "a");
    for (const std::string& link : {"../" + repeat("./", 3000) + "a.php.htm", "../" + repeat("./", 400000) + "a.php.htm",
                                    "../" + repeat("sub/../", 100000) + "a.php.htm"}) {
        EXPECT_TRUE(exportWith(link) == plain) << link.size();
    }
}

// Directories nested deeper than any path either system opens (past
// 32,767 characters): `levels` of them, named by `width` letters each, with
// a page at the bottom. Built and taken apart name by name, each in its
// parent, as no whole path reaches them.
class DeepTree {
public:
    DeepTree(const std::string& top, int levels, size_t width) : top_(top), levels_(levels), name_(width, 'x') {
        int parent = open(top.c_str(), O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < levels && parent >= 0; ++level) {
            mkdirat(parent, name_.c_str(), 0755);
            const int child = openat(parent, name_.c_str(), O_DIRECTORY | O_CLOEXEC);
            close(parent);
            parent = child;
        }
        const int page = parent >= 0 ? openat(parent, "a.php.htm", O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
        const std::string text = body("hondo");
        complete_ = page >= 0 && write(page, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (page >= 0) close(page);
        if (parent >= 0) close(parent);
    }
    // Each directory renamed short, so that the whole tree can be removed.
    ~DeepTree() {
        int parent = open(top_.c_str(), O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < levels_ && parent >= 0; ++level) {
            renameat(parent, name_.c_str(), parent, "d");
            const int child = openat(parent, "d", O_DIRECTORY | O_CLOEXEC);
            close(parent);
            parent = child;
        }
        if (parent >= 0) close(parent);
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;
    bool complete() const { return complete_; }
    // The link from a category page down to the page.
    std::string link() const { return "../" + repeat(name_ + "/", levels_) + "a.php.htm"; }

private:
    std::string top_;
    int levels_;
    std::string name_;
    bool complete_ = false;
};

TEST(ArticleLinks, PageDeeperThanAnyPathOpensIsNotFound) {
    TempDir dir;
    const DeepTree tree(dir.path(), 140, 250);
    ASSERT_TRUE(tree.complete());
    dir.write("temas/Tema.php.htm", page(articleBlock(tree.link(), "Hondo")));
    CommandResult result = runRozovurar({dir.path(), dir.path() + "/out.xml"});
    EXPECT_EQ(result.console,
              "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: Fichero no encontrado\n");
}

}  // namespace
