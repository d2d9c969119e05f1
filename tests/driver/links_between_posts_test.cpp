// Links between articles in an export made for a site: each link to the
// page of an article WordPress keeps names its post, whose name is unique in
// the file; the check names the links left as they were. On the real
// binaries.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "test_support.h"

namespace {

const std::string site = "https://example.org/blog";

std::string block(const std::string& page, const std::string& title, const std::string& date) {
    // Every article is dated in March 2007 at 13:45; the day alone tells posts apart, e.g. "Lunes,
    // 5" becomes "Lunes, 5 de Marzo de 2007 13:45".
    return articleBlock("../" + page, title, dated(date + " de Marzo de 2007 13:45"));
}

// Each tag in `tags`, between numbered markers, as a body.
std::string linksBody(const std::vector<std::string>& tags) {
    // With tags {"<a href=r>"} the body is "[0]<a href=r>x</a>[end]"; the final [end] gives the
    // last link a marker after it.
    std::string text;
    for (size_t i = 0; i < tags.size(); ++i) text += "[" + std::to_string(i) + "]" + tags[i] + "x</a>";
    return body(text + "[end]");
}

// The piece of `file` after marker [i] up to the next marker.
std::string linkAt(const std::string& file, size_t i) {
    // Returns "(missing)" when the marker is absent. If no "x</a>" follows, find gives npos and
    // substr takes the rest of the file.
    const std::string open = "[" + std::to_string(i) + "]";
    const size_t start = file.find(open);
    if (start == std::string::npos) return "(missing)";
    const size_t from = start + open.size();
    return file.substr(from, file.find("x</a>", from) - from);
}

// Each item's title and post name, in file order.
std::vector<std::pair<std::string, std::string>> postNames(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> names;
    for (size_t at = file.find("<item>"); at != std::string::npos; at = file.find("<item>", at + 1)) {
        // 7 and 14 are the lengths of "<title>" and "<wp:post_name>"; each item's first title and
        // post name are taken.
        const size_t title = file.find("<title>", at) + 7;
        const size_t name = file.find("<wp:post_name>", at) + 14;
        names.emplace_back(file.substr(title, file.find("</title>", title) - title),
                           file.substr(name, file.find("</wp:post_name>", name) - name));
    }
    return names;
}

// The extract: posts whose titles WordPress would name alike, and a page
// of links to them written in every way a browser follows.
struct Extract {
    // dir is declared before exportFile, so it exists when exportFile's initializer calls
    // dir.path().
    TempDir dir;
    std::string exportFile = dir.path() + "/sitio.xml";
};

struct LinkCase {
    // what labels the failure, tag is the anchor as written in the links page, and written is what
    // the export must hold in its place.
    const char* what;
    std::string tag, written;
};

TEST(LinksBetweenPosts, EachLinkToAKeptArticleNamesItsPost) {
    Extract x;
    // 250 characters, past the 200 that WordPress keeps for a post name.
    const std::string longTitle(250, 'l');
    // Titles that collide: two Roma on different days, ROMA on the same day as the first Roma, two
    // Feed, and "a b" and "a%20b", whose links decode to the same page.
    x.dir.write("temas/Viajes.php.htm",
                page(block("enlaces.php.htm", "Enlaces", "Lunes, 5") + block("roma.php.htm", "Roma", "Lunes, 5") +
                     block("viajes/roma.php.htm", "Roma", "Martes, 6") +
                     block("ROMA-bis.php.htm", "ROMA", "Lunes, 5") + block("feed.php.htm", "Feed", "Martes, 6") +
                     block("mi viaje.php.htm", "Mi viaje", "Martes, 6") +
                     block("blanco.php.htm", " ", "Viernes, 9") + block("a b.php.htm", "Uno", "Jueves, 8") +
                     block("a%20b.php.htm", "Dos", "Jueves, 8") + block("feed2.php.htm", "Feed", "Jueves, 8") +
                     block("largo.php.htm", longTitle, "Jueves, 8") + block("upload/arte.php.htm", "Arte", "Jueves, 8")));
    // Character references such as &#35; are decoded to find the target, a query is dropped while
    // the "#" place is kept, and matching ignores case; a link is kept as written when it leaves
    // the extract, has no article page, or reaches a post WordPress would rename or drop.
    const std::vector<LinkCase> cases = {
        {"a place in the page is kept", "<a href=\"roma.php.htm#comentarios\">", "<a href=\"" + site + "/?name=roma#comentarios\">"},
        {"a place given by a character reference", "<a href=roma.php.htm&#35;a&quot;b>",
         "<a href=" + site + "/?name=roma#a&#34;b>"},
        {"a reference, then a \"#\" of the place", "<a href=\"roma.php.htm&#x23;a#b\">", "<a href=\"" + site + "/?name=roma#a#b\">"},
        {"a query is dropped", "<a href=\"roma.php.htm?p=2#c\">", "<a href=\"" + site + "/?name=roma#c\">"},
        {"equal title on another day", "<a href='viajes/roma.php.htm'>", "<a href='" + site + "/?name=roma-2'>"},
        {"climbing back, and a folder", "<a href=\"./viajes/../viajes/roma.php.htm\">",
         "<a href=\"" + site + "/?name=roma-2\">"},
        {"%XX decoded", "<a href=\"mi%20viaje.php.htm\">", "<a href=\"" + site + "/?name=mixviaje\">"},
        {"a space, its case, no quotes, other attributes", "<A class=x HREF=MI&#32;VIAJE.PHP.HTM title=\"t\">",
         "<A class=x HREF=" + site + "/?name=mixviaje title=\"t\">"},
        {"a name WordPress keeps for its feeds", "<a href=\"feed.php.htm\">", "<a href=\"feed.php.htm\">"},
        {"feed-2 is where WordPress puts the first Feed", "<a href=\"feed2.php.htm\">", "<a href=\"feed2.php.htm\">"},
        {"a name WordPress cuts", "<a href=\"largo.php.htm\">", "<a href=\"largo.php.htm\">"},
        {"merged into Roma: WordPress keeps that one", "<a href=\"ROMA-bis.php.htm\">", "<a href=\"ROMA-bis.php.htm\">"},
        {"a blank title, maybe refused", "<a href=\"blanco.php.htm\">", "<a href=\"blanco.php.htm\">"},
        {"one name, two posts", "<a href=\"a%20b.php.htm\">", "<a href=\"a%20b.php.htm\">"},
        {"no article page", "<a href=\"otra.php.htm\">", "<a href=\"otra.php.htm\">"},
        {"not relative", "<a href=\"http://viejo.example/roma.php.htm\">", "<a href=\"http://viejo.example/roma.php.htm\">"},
        {"a place in this page", "<a href=\"#arriba\">", "<a href=\"#arriba\">"},
        {"above the extract", "<a href=\"../roma.php.htm\">", "<a href=\"../roma.php.htm\">"},
        {"an article's page in upload, the rest of the tag as written", "<a href=\"upload/arte.php.htm#c\" title='\"<b>'>",
         "<a href=\"" + site + "/?name=arte#c\" title='\"<b>'>"},
    };
    std::vector<std::string> tags;
    for (const LinkCase& c : cases) tags.push_back(c.tag);
    // Written after cases because the body is built from them: marker i belongs to cases[i].
    x.dir.write("enlaces.php.htm", linksBody(tags));
    // [v] and [c] are not numbers, so linkAt never picks them up; they test a link from a folder
    // and one from a comment.
    x.dir.write("viajes/roma.php.htm",
                page("<div class=\"textoarticulo\">[v]<a href=\"../roma.php.htm\">x</a></div>"
                     "<div class=\"comentario\"><p class=\"autorcomentario\"><a>Ana</a></p>"
                     "<div class=\"textocomentario\">[c]<a href=\"../enlaces.php.htm#c\">x</a></div></div>"));
    // Each page's body is its own name, so no post is empty, the blank-titled one included.
    for (const char* name : {"roma", "ROMA-bis", "feed", "mi viaje", "blanco", "a b", "a%20b", "feed2", "largo", "upload/arte"}) {
        x.dir.write(std::string(name) + ".php.htm", body(name));
    }

    // The site goes with a trailing slash here; see the note on site above.
    const CommandResult result = runRozovurar({"--sitio", site + "/", x.dir.path(), x.exportFile});
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string file = readFile(x.exportFile);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(linkAt(file, i), cases[i].written) << cases[i].what;
    // From a page in a folder, and from a comment.
    EXPECT_NE(file.find("[v]<a href=\"" + site + "/?name=roma\">"), std::string::npos) << file;
    EXPECT_NE(file.find("[c]<a href=\"" + site + "/?name=enlaces#c\">"), std::string::npos) << file;

    // Names unique in the file: a title already named is numbered, merged
    // or not; WordPress's own renaming is left to it.
    const std::vector<std::pair<std::string, std::string>> expectedNames = {
        {"Enlaces", "enlaces"}, {"Roma", "roma"}, {"Roma", "roma-2"}, {"ROMA", "roma-3"}, {"Feed", "feed"},
        {"Mi viaje", "mixviaje"}, {" ", "x"}, {"Uno", "uno"}, {"Dos", "dos"}, {"Feed", "feed-2"},
        {longTitle, longTitle}, {"Arte", "arte"}};
    EXPECT_EQ(postNames(file), expectedNames);

    // The check names the links left as written, and why.
    const CommandResult check = runRozovurarCheck({"--json", "--sitio", site, x.dir.path()});
    const nlohmann::json report = nlohmann::json::parse(check.console);
    std::vector<std::string> linkFindings;
    for (const nlohmann::json& finding : report["findings"]) {
        if (finding["kind"] == "article-link") linkFindings.push_back(finding["detail"]);
    }
    // One finding for each kept link whose post exists; the links with no article page, not
    // relative, to a place in this page and above the extract give none. The long title is cut to
    // 30 characters plus an ellipsis.
    const std::vector<std::string> expectedFindings = {
        "el enlace \"feed.php.htm\" lleva a la entrada \"Feed\", que WordPress guarda como \"feed-2\" (reserva "
        "\"feed\" para sus propias direcciones): se deja apuntando a la página antigua",
        "el enlace \"feed2.php.htm\" lleva a la entrada \"Feed\", que WordPress guarda como \"feed-2-2\" "
        "(\"feed-2\" ya es de otra entrada): se deja apuntando a la página antigua",
        "el enlace \"largo.php.htm\" lleva a la entrada \"" + longTitle.substr(0, 30) + "…\", cuyo nombre corto (post_name) "
        "pasa de 200 caracteres: se deja apuntando a la página antigua",
        "el enlace \"ROMA-bis.php.htm\" lleva a la entrada \"ROMA\", que WordPress funde con otra de igual título y "
        "fecha: se deja apuntando a la página antigua",
        "el enlace \"blanco.php.htm\" lleva a la entrada \" \", de título en blanco, que WordPress no importa si "
        "tampoco tiene texto: se deja apuntando a la página antigua",
        "el enlace \"a%20b.php.htm\" lleva a la página de varias entradas (sus enlaces solo difieren en mayúsculas o "
        "%XX): se deja apuntando a la página antigua",
    };
    EXPECT_EQ(linkFindings, expectedFindings) << check.console;

    // A name past 200 is lost to WordPress with or without a site.
    const std::string tooLong = "el nombre corto de la entrada (post_name) tiene 250 caracteres y WordPress solo "
                                "guarda 200: la entrada no llega con ese nombre";
    // The too-long finding must appear both with and without --sitio, prefixed by its file name.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--json", "--sitio", site}, std::vector<std::string>{"--json"}}) {
        std::vector<std::string> arguments = options;
        arguments.push_back(x.dir.path());
        const nlohmann::json losses = nlohmann::json::parse(runRozovurarCheck(arguments).console)["findings"];
        std::vector<std::string> found;
        for (const nlohmann::json& finding : losses) {
            if (finding["kind"] == "wordpress-too-long") found.push_back(finding["file"].get<std::string>() + ": " + finding["detail"].get<std::string>());
        }
        // options.size() tells the two runs apart: 3 with the site, 1 without.
        EXPECT_EQ(found, std::vector<std::string>{"largo.php.htm: " + tooLong}) << options.size();
    }
}

}  // namespace
