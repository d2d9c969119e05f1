// Symbolic links in an extract, end to end on both programs: whatever is
// reached through a link that leads out of the extract names nothing, and
// the converter and the check say so alike; links that stay inside lead to
// their files. Hard links are files like any other.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using Json = nlohmann::json;

const std::string success = "Categorizando articulos.... OK\nGuardando articulos... OK\n";
const std::string pageNotFound = "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: Fichero no encontrado\n";

// A block that gives the check nothing to say about its tags or date.
std::string quietBlock(const std::string& href, const std::string& title) {
    return articleBlock(href, title, "<p class=\"tags\"><a>t</a></p>" + dated("Lunes, 5 de Marzo de 2007 13:45"));
}

std::string imagePage(const std::vector<std::string>& sources) {
    std::string images;
    for (const std::string& source : sources) images += "<img src=\"../upload/" + source + "\">";
    return body(images);
}

struct Finding {
    std::string kind, file;
    bool operator==(const Finding& other) const { return kind == other.kind && file == other.file; }
};

std::ostream& operator<<(std::ostream& out, const Finding& f) { return out << f.kind << " " << f.file; }

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // under the test directory: path, content
    std::vector<std::pair<std::string, std::string>> links;  // link, target as written
    std::string console;                                     // the converter's
    std::string stop;                                        // the check's stop message, "" for none
    std::vector<Finding> findings;                           // the check's
};

// Each case's extract is blog/; fuera/ beside it lies outside.
std::vector<Case> cases() {
    const std::string tema = "blog/temas/Tema.php.htm";
    return {
        {"ArticlePageOutside",
         {{tema, page(quietBlock("../a.php.htm", "A"))}, {"fuera/secreto.php.htm", body("SECRETO")}},
         {{"blog/a.php.htm", "../fuera/secreto.php.htm"}},
         pageNotFound,
         "Fichero no encontrado",
         {{"link-outside", "a.php.htm"}}},
        {"DirectoryOnTheWayOutside",
         {{tema, page(quietBlock("../sub/secreto.php.htm", "A"))}, {"fuera/secreto.php.htm", body("SECRETO")}},
         {{"blog/sub", "../fuera"}},
         pageNotFound,
         "Fichero no encontrado",
         {{"link-outside", "sub/secreto.php.htm"}}},
        {"TemasOutside",
         {{"fuera/temas/Tema.php.htm", page(quietBlock("../a.php.htm", "A"))}, {"blog/a.php.htm", body("a")}},
         {{"blog/temas", "../fuera/temas"}},
         "Categorizando articulos... ERROR\nError: No se encontraron categorias. Imposible continuar.\n",
         "No se encontraron categorias. Imposible continuar.",
         {}},
        {"CategoryPageOutside",
         {{"fuera/Otro.php.htm", page(quietBlock("../a.php.htm", "A"))}, {"blog/a.php.htm", body("a")}},
         {{"blog/temas/Otro.php.htm", "../../fuera/Otro.php.htm"}},
         "Categorizando articulos... ERROR\nError: Fichero no encontrado\n",
         "Fichero no encontrado",
         {}},
        {"UploadImagesOutside",
         // The converter re-points images without looking for them.
         {{tema, page(quietBlock("../a.php.htm", "A"))},
          {"blog/a.php.htm", imagePage({"2008/foto.jpg", "otra.jpg", "bien.jpg"})},
          {"blog/upload/bien.jpg", "jpeg"},
          {"fuera/fotos/foto.jpg", "jpeg"}},
         {{"blog/upload/2008", "../../fuera/fotos"}, {"blog/upload/otra.jpg", "../../fuera/fotos/foto.jpg"}},
         success,
         "",
         {{"image-missing", "upload/2008/foto.jpg"}, {"image-missing", "upload/otra.jpg"}}},
        {"UploadDirectoryOutside",
         {{tema, page(quietBlock("../a.php.htm", "A"))},
          {"blog/a.php.htm", imagePage({"foto.jpg"})},
          {"fuera/upload/foto.jpg", "jpeg"}},
         {{"blog/upload", "../fuera/upload"}},
         success,
         "",
         {{"image-missing", "upload/foto.jpg"}}},
        {"LinksThatStayInside",
         // A page, a directory on the way (also before ".."), temas and an
         // image folder, each linked inside the extract.
         {{"blog/datos/temas/Tema.php.htm",
           page(quietBlock("../enlace.php.htm", "Enlace") + quietBlock("../atajo/b.php.htm", "Atajo") +
                quietBlock("../atajo/../c.php.htm", "Vuelta"))},
          {"blog/a.php.htm", imagePage({"2008/foto.jpg"})},
          {"blog/sub/b.php.htm", body("b")},
          {"blog/c.php.htm", body("c")},
          {"blog/fotos/foto.jpg", "jpeg"}},
         {{"blog/temas", "datos/temas"},
          {"blog/enlace.php.htm", "a.php.htm"},
          {"blog/atajo", "sub"},
          {"blog/upload/2008", "../fotos"}},
         success,
         "",
         {}},
        {"HardLinkToAFileOutside",
         {{tema, page(quietBlock("../duro.php.htm", "Duro"))}, {"fuera/secreto.php.htm", body("compartido")}},
         {},
         success,
         "",
         {}},
    };
}

// Watches a file for its bytes being read.
class ReadWatch {
public:
    explicit ReadWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch_ = inotify_add_watch(fd_, path.c_str(), IN_ACCESS);
    }
    ~ReadWatch() { close(fd_); }
    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    bool read() const {
        char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
    int watch_ = -1;
};

void makeCase(const TempDir& dir, const Case& c) {
    for (const auto& [path, content] : c.files) dir.write(path, content);
    for (const auto& [name, target] : c.links) {
        dir.makeDirectory(name.substr(0, name.rfind('/')));
        ASSERT_EQ(symlink(target.c_str(), (dir.path() + "/" + name).c_str()), 0) << name;
    }
    if (std::string(c.name) == "HardLinkToAFileOutside") {
        ASSERT_EQ(link((dir.path() + "/fuera/secreto.php.htm").c_str(), (dir.path() + "/blog/duro.php.htm").c_str()), 0);
    }
}

std::vector<Finding> findingsOf(const Json& report) {
    std::vector<Finding> found;
    for (const Json& f : report["findings"]) found.push_back({f["kind"], f["file"]});
    return found;
}

TEST(SymbolicLinks, OnlyLinksThatStayInsideTheExtractLeadAnywhere) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        makeCase(dir, c);
        const std::string blog = dir.path() + "/blog";
        ReadWatch secret(dir.path() + "/fuera/secreto.php.htm");
        const bool secretStaysUnread = std::string(c.name) != "HardLinkToAFileOutside";

        const CommandResult run = runRozovurar({blog, dir.path() + "/out.xml"});
        EXPECT_EQ(run.console, c.console);
        // wine reads the first bytes of a file it opens, even without read
        // access, as the Windows build does to see where a file lies.
        if (secretStaysUnread && secret.watching() && !testingWindowsBuild()) {
            EXPECT_FALSE(secret.read());
        }

        const Json report = Json::parse(runRozovurarCheck({"--json", blog}).console);
        EXPECT_EQ(findingsOf(report), c.findings) << report.dump(1);
        EXPECT_EQ(report["stop"].is_null() ? "" : report["stop"]["message"].get<std::string>(), c.stop);
        for (const Json& f : report["findings"]) {
            // Its own reason, not that of a link that climbs with "..".
            if (f["kind"] == "link-outside") {
                EXPECT_NE(f["detail"].get<std::string>().find("simb"), std::string::npos);
            }
        }
        if (c.console == success) {
            EXPECT_EQ(contentOf(readFile(dir.path() + "/out.xml"), "Duro") == "compartido",
                      std::string(c.name) == "HardLinkToAFileOutside");
        }
    }
}

// The extract directory itself may be reached through a link, also with a
// link inside it taken back by "..".
TEST(SymbolicLinks, ExtractDirectoryGivenThroughALink) {
    TempDir dir;
    dir.write("blog/temas/Tema.php.htm",
              page(quietBlock("../a.php.htm", "A") + quietBlock("../atajo/../c.php.htm", "C")));
    dir.write("blog/a.php.htm", body("a"));
    dir.write("blog/c.php.htm", body("c"));
    dir.makeDirectory("blog/sub");
    ASSERT_EQ(symlink("sub", (dir.path() + "/blog/atajo").c_str()), 0);
    ASSERT_EQ(symlink("blog", (dir.path() + "/acceso").c_str()), 0);
    const std::string out = dir.path() + "/out.xml";

    const CommandResult run = runRozovurar({dir.path() + "/acceso", out});
    EXPECT_EQ(run.console, success);
    const std::string file = readFile(out);
    EXPECT_EQ(contentOf(file, "A"), "a");
    EXPECT_EQ(contentOf(file, "C"), "c");
    const Json report = Json::parse(runRozovurarCheck({"--json", dir.path() + "/acceso"}).console);
    EXPECT_TRUE(report["stop"].is_null());
    EXPECT_TRUE(report["findings"].empty()) << report.dump(1);
}

// On Linux ".." after a link goes to the parent of where the link leads, as
// the kernel takes it: from a link to the extract itself, out of it.
TEST(SymbolicLinks, DotDotAfterALinkGoesWhereTheLinkLeads) {
    if (testingWindowsBuild()) GTEST_SKIP() << "Windows takes \"..\" by the text of the path";
    TempDir dir;
    dir.write("blog/temas/Tema.php.htm",
              page(quietBlock("../aqui/../blog/a.php.htm", "A") + quietBlock("../aqui/../fuera.php.htm", "Fuera")));
    dir.write("blog/a.php.htm", body("a"));
    dir.write("fuera.php.htm", body("SECRETO"));
    ASSERT_EQ(symlink(".", (dir.path() + "/blog/aqui").c_str()), 0);

    const CommandResult run = runRozovurar({dir.path() + "/blog", dir.path() + "/out.xml"});
    EXPECT_EQ(run.console, pageNotFound);
    const Json report = Json::parse(runRozovurarCheck({"--json", dir.path() + "/blog"}).console);
    EXPECT_EQ(findingsOf(report), (std::vector<Finding>{{"link-outside", "aqui/../fuera.php.htm"}}));
    EXPECT_EQ(report["stop"]["article"], "Fuera");
}

// The check reads a category page hidden by its twin (the same name on
// Windows, stored in UTF-8) to list its blocks, but not through a link that
// leads out of the extract.
TEST(SymbolicLinks, HiddenTwinOfACategoryPageOutsideIsNotRead) {
    if (testingWindowsBuild()) GTEST_SKIP() << "such names cannot exist on Windows";
    if (testingNodeBuild()) GTEST_SKIP() << "node's file layer reads names in UTF-8 only";
    TempDir dir;
    dir.write("blog/temas/Caf\xe9.php.htm", page(quietBlock("../a.php.htm", "Uno")));
    dir.write("blog/a.php.htm", body("a"));
    const std::string secret = dir.write("fuera/Otro.php.htm", page(quietBlock("../a.php.htm", "Secreto")));
    ASSERT_EQ(symlink("../../fuera/Otro.php.htm", (dir.path() + "/blog/temas/Caf\xc3\xa9.php.htm").c_str()), 0);
    ReadWatch watch(secret);
    ASSERT_TRUE(watch.watching());

    EXPECT_EQ(runRozovurar({dir.path() + "/blog", dir.path() + "/out.xml"}).console,
              "Categorizando articulos..... OK\nGuardando articulos... OK\n");
    const Json report = Json::parse(runRozovurarCheck({"--json", dir.path() + "/blog"}).console);
    EXPECT_TRUE(report["findings"].empty()) << report.dump(1);
    EXPECT_FALSE(watch.read());
}

}  // namespace
