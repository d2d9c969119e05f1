// rozovurar-check end to end: one small extract per kind of finding, the
// stops, the sample extract, the command line and the report's escaping.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "check/findings.h"
#include "check/reports.h"
#include "test_support.h"

namespace {

using Json = nlohmann::json;

const std::string aDate = dated("Lunes, 5 de Marzo de 2007 13:45");
const std::string someTags = "<p class=\"tags\">Etiquetas: <a href=\"../tags/sol.php.htm\">sol</a></p>";

// A block with its own tags and date, so that it gives no finding.
std::string fullBlock(const std::string& page, const std::string& title, const std::string& tags = someTags) {
    return articleBlock("../" + page, title, tags + aDate);
}

std::string comment(const std::string& author, const std::string& date, const std::string& text = "Muy bueno") {
    return "<div class=\"comentario\"><p class=\"autorcomentario\">" + author +
           "</p><div class=\"textocomentario\">" + text + "</div><p class=\"infocomentario\"><a href=\"#c\">" + date +
           "</a></p></div>\n";
}
const std::string aComment = comment("<a href=\"http://ana.example\">Ana</a>", "10/07/2008 08:00");

std::string articlePage(const std::string& text, const std::string& comments = "") {
    return page("<div class=\"textoarticulo\">" + text + "</div>\n" + comments + "<p>fin</p>\n<p>pie</p>");
}

// A page saved as UTF-16 (little-endian, with its byte-order mark).
std::string utf16(const std::string& ascii) {
    std::string bytes = "\xff\xfe";
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

struct Expected {
    std::string kind;
    bool loss;
    std::string file;
    std::string article;
};

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, content
    std::vector<Expected> findings;
    bool stops = false;
    bool windowsForbidsAName = false;  // a file name Windows cannot hold
};

std::vector<Case> cases() {
    const std::string viajes = "temas/Viajes.php.htm";
    const std::string a = "a.php.htm";
    const std::string b = "b.php.htm";
    const std::string plainA = articlePage("Texto", aComment);
    // One category page listing a.php.htm under `block`, which must give
    // the finding, and a.php.htm holding `article`.
    const auto withBlock = [&](const std::string& block, const std::string& article = "") {
        return std::vector<std::pair<std::string, std::string>>{
            {viajes, page(block)}, {a, article.empty() ? plainA : article}};
    };
    // A page of a.php.htm with `comments`.
    const auto withComments = [&](const std::string& comments) {
        return withBlock(fullBlock(a, "Uno"), articlePage("Texto", comments));
    };
    const std::string ana = "<a href=\"http://ana.example\">Ana</a>";
    // A block whose link and title a near-miss spelling of its div would hold.
    const auto spelt = [](const std::string& div) {
        return div + "<h2><a href=\"../b.php.htm\">Mal escrito</a></h2>" + someTags + aDate + "</div>";
    };
    const std::string commentInside = "<p class=\"autorcomentario\"><a href=\"#\">Eva</a></p>"
                                      "<div class=\"textocomentario\">Hola</div>"
                                      "<p class=\"infocomentario\"><a href=\"#\">10/07/2008 08:00</a></p></div>";
    return {
        // Losses.
        {"BlockNotRead",
         {{viajes, page(fullBlock(a, "Uno") + "<div class=\"articulo\"><h2><a href=\"../a.php.htm\">Uno</a></h2>" +
                        someTags + aDate + fullBlock(b, "Anidado") + "</div>")},
          {a, plainA}, {b, plainA}},
         // The page only that block links to does not arrive either.
         {{"block-not-read", true, viajes, "Anidado"}, {"page-not-listed", true, b, ""}}},
        {"BlockSpeltAnotherWay",
         // Each spelling a browser reads as the class, which the converter
         // misses: each block is lost.
         {{viajes, page(fullBlock(a, "Uno") + spelt("<DIV CLASS=\"articulo\">") + spelt("<div class='articulo'>") +
                        spelt("<div class = \"articulo\">") + spelt("<div class=\"articulo destacado\">") +
                        spelt("<div\tclass=\"articulo\">") + spelt("<div\nclass=\"articulo\">") +
                        spelt("<div class=\"Articulo\">"))},
          {a, plainA}, {b, plainA}},
         {{"block-not-read", true, viajes, "Mal escrito"}, {"block-not-read", true, viajes, "Mal escrito"},
          {"block-not-read", true, viajes, "Mal escrito"}, {"block-not-read", true, viajes, "Mal escrito"},
          {"block-not-read", true, viajes, "Mal escrito"}, {"block-not-read", true, viajes, "Mal escrito"},
          {"block-not-read", true, viajes, "Mal escrito"}, {"page-not-listed", true, b, ""}}},
        {"BlockAfterAZeroByte",
         {{viajes, page(fullBlock(a, "Uno") + std::string("\0", 1) + fullBlock(b, "Perdido"))},
          {a, plainA}, {b, plainA}},
         {{"block-not-read", true, viajes, "Perdido"}, {"text-not-read", true, viajes, ""},
          {"page-not-listed", true, b, ""}}},
        {"BlockAfterAZeroByteCutShort",
         // The zero bytes that end the page, read as spaces, are no part of
         // the title.
         {{viajes, fullBlock(a, "Uno") + std::string("\0", 1) + "<div class=\"articulo\"><h2><a href=\"../b\">Perdido" +
                       std::string(100000, '\0')},
          {a, plainA}},
         {{"block-not-read", true, viajes, "Perdido"}, {"text-not-read", true, viajes, ""}}},
        {"BlockSkipped",
         {{viajes, page(fullBlock(a, "Uno") + articleBlock("http://otro.example/b.php.htm", "Fuera", aDate) +
                        articleBlock("../", "Vacio", aDate) + "<div class=\"articulo\"><h2>Sin enlace</h2></div>")},
          {a, plainA}},
         {{"block-skipped", true, viajes, "Fuera"}, {"block-skipped", true, viajes, "Vacio"},
          {"block-skipped", true, viajes, ""}}},
        {"PageMissing",
         {{viajes, page(fullBlock("falta.php.htm", "Perdido") + fullBlock(a, "Uno"))}, {a, plainA}},
         {{"page-missing", true, "falta.php.htm", "Perdido"}},
         true},
        {"LinkOutside",
         {{viajes, page(fullBlock("../fuera.php.htm", "Fuera"))}, {"../fuera.php.htm", plainA}},
         {{"link-outside", true, "../fuera.php.htm", "Fuera"}},
         true},
        {"PagesSavedAsUtf8",
         {{viajes, page(fullBlock(a, "Canci\xc3\xb3n"))}, {a, articlePage("Canci\xc3\xb3n de cuna", aComment)}},
         {{"page-utf8", true, viajes, ""}, {"page-utf8", true, a, "Canci\xc3\x83\xc2\xb3n"}}},
        {"DatesNotFullyRead",
         // Each names the first piece that failed.
         {{viajes, page(articleBlock("../a.php.htm", "Uno", someTags + dated("Lunes, 5 de Marzo de 2007 xx:45")) +
                        articleBlock("../b.php.htm", "Dos", someTags + dated("Lunes, 5 de Marzzo de 2007 13:45")) +
                        articleBlock("../c.php.htm", "Tres", someTags + dated("Lunes 5 de Marzo de 2007 13:45")) +
                        articleBlock("../d.php.htm", "Cuatro",
                                     someTags + "<div class=\"infoadicional\"><b>Lunes</b>, 5 de Marzo</div>") +
                        articleBlock("../e.php.htm", "Cinco", someTags + dated("Lunes, 5 de Marzo de 12000 13:45")))},
          {a, plainA}, {b, plainA}, {"c.php.htm", plainA}, {"d.php.htm", plainA}, {"e.php.htm", plainA}},
         {{"date-lost", true, viajes, "Uno"}, {"date-lost", true, viajes, "Dos"}, {"date-lost", true, viajes, "Tres"},
          {"date-lost", true, viajes, "Cuatro"}, {"date-lost", true, viajes, "Cinco"}}},
        {"CommentDatesNotRead",
         // A date in plain text is read as one in a link; neither reads here.
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("Texto", comment(ana, "ayer") + comment(ana, "10-07-2008 08:00") +
                                       "<div class=\"comentario\"><p class=\"autorcomentario\">" + ana +
                                       "</p><p class=\"infocomentario\">el martes</p></div>")}},
         {{"date-lost", true, a, "Uno"}, {"date-lost", true, a, "Uno"}, {"date-lost", true, a, "Uno"}}},
        {"DatesWithTwelveHourTimesOrShortYears",
         // Read as 24-hour times and years of the first century. Noon, a
         // morning hour and a full year arrive as meant.
         {{viajes, page(articleBlock("../a.php.htm", "Uno", someTags + dated("Lunes, 5 de Marzo de 2007 1:45 PM")) +
                        articleBlock("../b.php.htm", "Dos", someTags + dated("Lunes, 5 de Marzo de 07 13:45")) +
                        articleBlock("../c.php.htm", "Tres", someTags + dated("Lunes, 5 de Marzo de 2007 12:10 p.m.")) +
                        articleBlock("../d.php.htm", "Cuatro", someTags + dated("Lunes, 5 de Marzo de 2007 9:00 AM")))},
          {a, articlePage("Texto", comment(ana, "10/07/2008 1:45 PM") + comment(ana, "10/07/08 08:00") +
                                       comment(ana, "10/07/2008 09:00 am"))},
          {b, plainA}, {"c.php.htm", plainA}, {"d.php.htm", plainA}},
         {{"date-lost", true, viajes, "Uno"}, {"date-lost", true, viajes, "Dos"}, {"date-lost", true, a, "Uno"},
          {"date-lost", true, a, "Uno"}}},
        {"BodyMissing",
         {{viajes, page(fullBlock(a, "Uno") + fullBlock(b, "Dos"))},
          {a, page("<p>sin cuerpo</p>")}, {b, page("<div class=\"textoarticulo\"></div>")}},
         {{"body-missing", true, a, "Uno"}, {"body-missing", true, b, "Dos"}}},
        {"CommentAfterAZeroByte",
         {{viajes, page(fullBlock(a, "Uno"))}, {a, articlePage("Texto", aComment + std::string("\0", 1) + aComment)}},
         {{"text-not-read", true, a, "Uno"}, {"comment-not-read", true, a, "Uno"}}},
        {"TextAfterAZeroByte",
         // A body cut short, a block's tags and date cut off: only the
         // page's text tells.
         {{viajes, page("<div class=\"articulo\"><h2><a href=\"../a.php.htm\">Uno</a></h2><p>resumen" +
                        std::string("\0", 1) + "</p>" + someTags + aDate + "</div>")},
          {a, articlePage("<p>Primera parte.</p>" + std::string("\0", 1) + "<p>Segunda parte.</p>")}},
         {{"no-date", false, viajes, "Uno"}, {"text-not-read", true, viajes, ""}, {"text-not-read", true, a, "Uno"}}},
        {"PagesSavedAsUtf16",
         // Read up to their first zero byte: nothing of them arrives.
         {{viajes, page(fullBlock(a, "Uno"))}, {"temas/Recetas.php.htm", utf16(page(fullBlock(b, "Gazpacho")))},
          {a, plainA}, {b, utf16(articlePage("Texto", aComment))}},
         {{"block-not-read", true, "temas/Recetas.php.htm", "Gazpacho"},
          {"text-not-read", true, "temas/Recetas.php.htm", ""}, {"category-empty", false, "temas/Recetas.php.htm", ""}}},
        {"PiecesSpeltAnotherWay",
         // Inside blocks and comments, each piece the readers look for.
         {{viajes, page("<div class=\"articulo\"><h2><a href=\"../a.php.htm\">Uno</a></h2><p class='tags'>"
                        "<a href=\"#\">sol</a></p><div class=\"infoadicional fecha\">Lunes, 5 de Marzo de 2007 13:45"
                        "</div></div>")},
          {a, articlePage("Texto", "<div class=\"comentario\"><p class='autorcomentario'><a href=\"#\">Eva</a></p>"
                                   "<div class=\"textocomentario destacado\">Hola</div>"
                                   "<p class=\"infocomentario fecha\"><a href=\"#\">10/07/2008 08:00</a></p></div>")}},
         {{"no-date", false, viajes, "Uno"}, {"piece-not-read", true, viajes, "Uno"},
          {"piece-not-read", true, viajes, "Uno"}, {"piece-not-read", true, a, "Uno"}, {"piece-not-read", true, a, "Uno"},
          {"piece-not-read", true, a, "Uno"}}},
        {"CommentSpeltAnotherWay",
         withComments("<div class='comentario'>" + commentInside + "<DIV CLASS=comentario>" + commentInside +
                      "<div class=\"comentario nuevo\">" + commentInside),
         {{"comment-not-read", true, a, "Uno"}, {"comment-not-read", true, a, "Uno"},
          {"comment-not-read", true, a, "Uno"}}},
        {"AuthorWithoutALink",
         withComments(comment("Anonimo", "10/07/2008 08:00")),
         {{"author-lost", true, a, "Uno"}}},
        {"WordpressRefuses",
         {{"temas/.php.htm", page(fullBlock(a, "Uno"))}, {viajes, page(fullBlock(b, " ") + fullBlock("c.php.htm", "0"))},
          {a, plainA}, {b, page("")}, {"c.php.htm", articlePage("0")}},
         {{"wordpress-refuses", true, "temas/.php.htm", ""},
          {"body-missing", true, b, " "},
          {"wordpress-refuses", true, b, " "},
          {"wordpress-refuses", true, "c.php.htm", "0"}}},
        {"EmptyOnceWritten",
         // A control byte is dropped on the way, and WordPress trims names.
         // A reference in a name is written as it stands, and the site
         // shows the character.
         {{"temas/\x01.php.htm", page(fullBlock(a, "Uno"))}, {"temas/ .php.htm", page(fullBlock(a, "Uno"))},
          {"temas/&#32;.php.htm", page(fullBlock(a, "Uno"))}, {a, plainA}},
         {{"wordpress-refuses", true, "temas/\x01.php.htm", ""},
          {"wordpress-refuses", true, "temas/ .php.htm", ""},
          {"nicename-suffixed", false, "temas/ .php.htm", ""},
          {"wordpress-alters", true, "temas/&#32;.php.htm", ""}},
         false,
         true},
        {"WordpressAltersNames",
         // %XX goes with its two digits; markup is stripped.
         {{"temas/100%ecol\xc3\xb3gico.php.htm", page(fullBlock(a, "Uno",
                                                          "<p class=\"tags\"><a href=\"#\">%41bc</a>, "
                                                          "<a href=\"#\">&lt;b&gt;</a></p>" + aDate))},
          {a, plainA}},
         {{"wordpress-alters", true, "temas/100%ecol\xc3\xb3gico.php.htm", ""},
          {"wordpress-alters", true, "temas/100%ecol\xc3\xb3gico.php.htm", "Uno"}}},
        {"WordpressAltersACategoryIntoNothing",
         {{"temas/<b>.php.htm", page(fullBlock(a, "Uno"))}, {a, plainA}},
         {{"wordpress-alters", true, "temas/<b>.php.htm", ""}},
         false,
         true},
        {"WordpressTooLong",
         {{"temas/" + std::string(201, 'c') + ".php.htm",
           page(fullBlock(a, "Uno", "<p class=\"tags\"><a href=\"#\">" + std::string(201, 't') + "</a>, <a href=\"#\">" +
                                        repeat("a & ", 45) + "</a></p>" + aDate))},
          {a, articlePage("Texto",
                          comment("<a href=\"http://ana.example/" + std::string(190, 'x') + "\">Ana</a>", "10/07/2008 08:00") +
                              comment("<a href=\"#\">" + std::string(256, 'A') + "</a>", "10/07/2008 08:00") +
                              // 8,200 bytes of the page, 65,600 once written as references.
                              comment(ana, "10/07/2008 08:00", std::string(8200, '\xf3')))}},
         // The second tag: 180 characters, 360 once stored, each "&" as "&amp;".
         {{"wordpress-too-long", true, "temas/" + std::string(201, 'c') + ".php.htm", ""},
          {"wordpress-too-long", true, "temas/" + std::string(201, 'c') + ".php.htm", "Uno"},
          {"wordpress-too-long", true, "temas/" + std::string(201, 'c') + ".php.htm", "Uno"},
          {"wordpress-too-long", true, a, "Uno"}, {"wordpress-too-long", true, a, "Uno"},
          {"wordpress-too-long", true, a, "Uno"}}},
        {"MarkupInATitleArrivesAsText",
         // The page shows "<b>" as text, and WordPress stores its reference.
         {{viajes, page(fullBlock(a, "Uso de &lt;b&gt; en HTML") + fullBlock(b, "a &lt; b"))}, {a, plainA}, {b, plainA}},
         {}},
        {"BackslashesAsTheImporterUnslashesThem",
         // A new tag's name loses them; post_exists looks a title up
         // without them, and finds the post stored with them no more.
         {{viajes, page(fullBlock(a, "Ruta C:\\temp", "<p class=\"tags\"><a href=\"#\">C:\\fotos</a></p>" + aDate) +
                        fullBlock(b, "Ruta C:\\temp") + fullBlock("c.php.htm", "Mapa 12") +
                        fullBlock("d.php.htm", "Mapa 1\\2"))},
          {a, plainA}, {b, plainA}, {"c.php.htm", plainA}, {"d.php.htm", plainA}},
         {{"wordpress-alters", true, viajes, "Ruta C:\\temp"}, {"wordpress-merges", true, "d.php.htm", "Mapa 1\\2"}}},
        {"CommentsAsWordPressFiltersThem",
         // wp_filter_comment cleans the author, writes "http://" before an
         // address without one and adds rel="nofollow ugc" to each link.
         withComments(comment("<a href=\"http://ana.example\">Caf\xe9%20Ana</a>", "10/07/2008 08:00") +
                      comment("<a href=\"www.ejemplo.com/" + std::string(180, 'p') + "\">Ana</a>", "10/07/2008 08:00") +
                      comment(ana, "10/07/2008 08:00", "<a href=\"#\">x</a>" + std::string(65529 - 16, 'y'))),
         {{"wordpress-alters", true, a, "Uno"}, {"wordpress-too-long", true, a, "Uno"},
          {"wordpress-too-long", true, a, "Uno"}}},
        {"OneCommentWithEveryKindOfLoss",
         // Its date, then its author as stored, then each column it
         // overflows: the order a reader meets them in.
         withComments(comment("<a href=\"http://ana.example/" + std::string(190, 'x') + "\">Caf\xe9%20Ana</a>",
                              "10/07/2008 24:00", "<a href=\"#\">x</a>" + std::string(65529 - 16, 'y'))),
         {{"date-carried", false, a, "Uno"}, {"wordpress-alters", true, a, "Uno"},
          {"wordpress-too-long", true, a, "Uno"}, {"wordpress-too-long", true, a, "Uno"}}},
        {"PostOverThePacketOrTitleLimit",
         // The body counts as the database receives it: each quote sent as
         // two bytes. A title counts as written, its accents as references.
         {{viajes, page(fullBlock(a, "Uno") + fullBlock(b, "Dos") + fullBlock("c.php.htm", std::string(8200, '\xf3')))},
          {a, articlePage(std::string(16777217, 'x'))}, {b, articlePage(std::string(8400000, '\''))},
          {"c.php.htm", plainA}},
         {{"wordpress-too-long", true, a, "Uno"}, {"wordpress-too-long", true, b, "Dos"},
          {"wordpress-too-long", true, "c.php.htm", repeat("\xc3\xb3", 200) + "\xe2\x80\xa6"},
          // Its name, one letter a byte, is as long.
          {"wordpress-too-long", true, "c.php.htm", repeat("\xc3\xb3", 200) + "\xe2\x80\xa6"}}},
        {"WordpressMerges",
         // Equal but for case, accents and trailing spaces, at one minute;
         // an empty title to PHP matches any post of its minute.
         {{viajes, page(fullBlock(a, "Viaje a Roma") + fullBlock(b, "VIAJE A ROMA ") + fullBlock("c.php.htm", "\xc9xito") +
                        fullBlock("d.php.htm", "Exito") + fullBlock("e.php.htm", "\xd1" "AND\xda") +
                        fullBlock("f.php.htm", "Nandu") + fullBlock("g.php.htm", "0") +
                        fullBlock("h.php.htm", "Viaje a Roma", someTags + dated("Lunes, 6 de Marzo de 2007 13:45")) +
                        fullBlock("i.php.htm", "&#86;iaje a Roma"))},
          {a, plainA}, {b, plainA}, {"c.php.htm", plainA}, {"d.php.htm", plainA}, {"e.php.htm", plainA},
          {"f.php.htm", plainA}, {"g.php.htm", plainA}, {"h.php.htm", plainA}, {"i.php.htm", plainA}},
         {{"wordpress-merges", true, b, "VIAJE A ROMA "}, {"wordpress-merges", true, "d.php.htm", "Exito"},
          {"wordpress-merges", true, "f.php.htm", "Nandu"}, {"wordpress-merges", true, "g.php.htm", "0"},
          {"wordpress-merges", true, "i.php.htm", "&#86;iaje a Roma"}}},
        {"WordpressMergesBeyondWindows1252",
         // Numeric references arrive as their characters, which the
         // database compares by its collation: fullwidth letters, a
         // zero-width space, Greek and Cyrillic case. Й and И stay apart. A
         // title of "0" and a zero-width space is looked for as "0".
         {{viajes, page(fullBlock(a, "Viaje a Roma") +
                        fullBlock(b, "&#65334;&#65321;&#65313;&#65322;&#65317; a &#xFF32;&#xFF4F;&#xFF4D;&#xFF41;") +
                        fullBlock("c.php.htm", "Roma") + fullBlock("d.php.htm", "Ro&#8203;ma&#x200D;") +
                        fullBlock("e.php.htm", "&#917;&#955;&#955;&#940;&#948;&#945;") +
                        fullBlock("f.php.htm", "&#917;&#923;&#923;&#913;&#916;&#913;") +
                        fullBlock("g.php.htm", "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;") +
                        fullBlock("h.php.htm", "&#x41C;&#x41E;&#x421;&#x41A;&#x412;&#x410;") +
                        fullBlock("i.php.htm", "&#1049;od") + fullBlock("j.php.htm", "&#1048;od") +
                        fullBlock("k.php.htm", "0", someTags + dated("Lunes, 6 de Marzo de 2007 13:45")) +
                        fullBlock("l.php.htm", "0&#8203;", someTags + dated("Lunes, 6 de Marzo de 2007 13:45")))},
          {a, plainA}, {b, plainA}, {"c.php.htm", plainA}, {"d.php.htm", plainA}, {"e.php.htm", plainA},
          {"f.php.htm", plainA}, {"g.php.htm", plainA}, {"h.php.htm", plainA}, {"i.php.htm", plainA},
          {"j.php.htm", plainA}, {"k.php.htm", plainA}, {"l.php.htm", plainA}},
         {{"wordpress-merges", true, b, "&#65334;&#65321;&#65313;&#65322;&#65317; a &#xFF32;&#xFF4F;&#xFF4D;&#xFF41;"},
          {"wordpress-merges", true, "d.php.htm", "Ro&#8203;ma&#x200D;"},
          {"wordpress-merges", true, "f.php.htm", "&#917;&#923;&#923;&#913;&#916;&#913;"},
          {"wordpress-merges", true, "h.php.htm", "&#x41C;&#x41E;&#x421;&#x41A;&#x412;&#x410;"},
          {"wordpress-merges", true, "l.php.htm", "0&#8203;"}}},
        {"AccentsWrittenAsReferencesDoNotMerge",
         // "ó" goes out as the text "&oacute;", which WordPress keeps.
         {{viajes, page(fullBlock(a, "Canci\xf3n") + fullBlock(b, "Cancion"))}, {a, plainA}, {b, plainA}},
         {}},
        {"RefusedPostsMergeWithNothing",
         {{viajes, page(fullBlock(a, " ") + fullBlock(b, " "))}, {a, page("")},
          {b, articlePage("<!---->")}},
         {{"body-missing", true, a, " "}, {"wordpress-refuses", true, a, " "}}},
        // Notices.
        {"LinkRepaired",
         {{viajes, page(fullBlock("a.php.htm#comentarios", "Uno") + fullBlock("b%20c.php.htm", "Dos"))},
          {a, plainA}, {"b c.php.htm", plainA}},
         {{"link-repaired", false, a, "Uno"}, {"link-repaired", false, "b c.php.htm", "Dos"}}},
        {"ListingsMerged",
         // One page listed under two titles, and under one title with its
         // link spelt another way: one post, with the first title.
         {{viajes, page(fullBlock(a, "Uno") + fullBlock(b, "Dos"))},
          {"temas/Zoo.php.htm", page(fullBlock("A.php.htm#comentarios", "Uno bis") + fullBlock(b, "Dos"))},
          {a, plainA}, {b, plainA}},
         {{"link-repaired", false, a, "Uno"}, {"listings-merged", false, a, "Uno"}}},
        {"CategoryEmpty",
         {{viajes, page(fullBlock(a, "Uno"))}, {"temas/Vacia.php.htm", page("<p>nada</p>")}, {a, plainA}},
         {{"category-empty", false, "temas/Vacia.php.htm", ""}}},
        {"BorrowedTagsAndDate",
         {{viajes, page(articleBlock("../a.php.htm", "Uno") + fullBlock(b, "Dos"))}, {a, plainA}, {b, plainA}},
         {{"borrowed-tags", false, viajes, "Uno"}, {"borrowed-date", false, viajes, "Uno"}}},
        {"NoDate",
         // No date block, or one that holds nothing.
         {{viajes, page(articleBlock("../a.php.htm", "Uno", someTags) +
                        articleBlock("../b.php.htm", "Dos", someTags + dated("")))},
          {a, plainA}, {b, plainA}},
         {{"no-date", false, viajes, "Uno"}, {"no-date", false, viajes, "Dos"}}},
        {"DateCarried",
         {{viajes, page(articleBlock("../a.php.htm", "Uno", someTags + dated("Lunes, 31 de Junio de 2008 10:00")))},
          {a, articlePage("Texto", comment(ana, "10/07/2008 24:00"))}},
         {{"date-carried", false, viajes, "Uno"}, {"date-carried", false, a, "Uno"}}},
        {"DateInTheFuture",
         {{viajes, page(articleBlock("../a.php.htm", "Uno", someTags + dated("Lunes, 5 de Marzo de 2999 13:45")))},
          {a, plainA}},
         {{"date-future", false, viajes, "Uno"}}},
        {"NicenameSuffixed",
         {{"temas/Fotos 2007.php.htm", page(fullBlock(a, "Uno"))},
          {"temas/Fotos 2008.php.htm",
           page(fullBlock(b, "Dos", "<p class=\"tags\"><a href=\"#\">A\xf1o</a>, <a href=\"#\">Axo</a></p>"))},
          {a, plainA}, {b, plainA}},
         {{"nicename-suffixed", false, "temas/Fotos 2008.php.htm", ""},
          {"nicename-suffixed", false, "temas/Fotos 2008.php.htm", "Dos"}}},
        {"BodyLarge",
         withBlock(fullBlock(a, "Uno"), articlePage(std::string(10000001, 'x'))),
         {{"body-large", false, a, "Uno"}}},
        {"BodyUnderTheLimitOnceRead",
         // 9.8 MB of text: each line end is written as CR LF, read back as LF.
         withBlock(fullBlock(a, "Uno"), articlePage(repeat("a\n", 4900000))),
         {}},
        {"EveryCommentIsRead",
         // A comment quoted in a comment's text is part of that text; a
         // comment dated in plain text, a wrapped one and a touching one
         // are each read.
         withComments(comment("<a href=\"#\">Ana</a>", "10/07/2008 08:00", aComment) +
                      "<div class=\"comentario\"><p class=\"autorcomentario\"><a href=\"#\">Eva</a>"
                      "</p><p class=\"infocomentario\">11/07/2008 09:00</p></div>" + aComment +
                      "<div>" + aComment + "</div>"),
         {}},
        {"CommentNoAuthor",
         // No author paragraph, or one that holds only blanks.
         withComments("<div class=\"comentario\"><div class=\"textocomentario\">Hola</div>"
                      "<p class=\"infocomentario\"><a href=\"#\">10/07/2008 08:00</a></p></div>" +
                      comment(" \n ", "10/07/2008 08:00")),
         {{"comment-no-author", false, a, "Uno"}, {"comment-no-author", false, a, "Uno"}}},
        {"Images",
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<img src=\"../upload/2008/foto.jpg\"><img src=\"../upload/2008/FALTA.jpg\">"
                          "<img src=\"http://fotos.example/x.jpg\">",
                          comment("<a href=\"#\">Ana</a>", "10/07/2008 08:00", "<img src=\"../upload/otra.jpg\">"))},
          {"upload/2008/foto.jpg", "jpeg"}},
         {{"image-missing", false, "upload/2008/FALTA.jpg", "Uno"},
          {"image-elsewhere", false, "http://fotos.example/x.jpg", "Uno"},
          {"image-missing", false, "upload/otra.jpg", "Uno"}}},
        {"ImagesFoundOnlyIgnoringCase",
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<img src=\"../upload/Fotos/FOTO.jpg\"><a href=\"../upload/fotos/Plano.PDF\">p</a>"
                          "<img src=\"../upload/fotos/foto.jpg\">")},
          {"upload/fotos/foto.jpg", "jpeg"}, {"upload/fotos/plano.pdf", "pdf"}},
         {{"image-case", false, "upload/Fotos/FOTO.jpg", "Uno"}, {"image-case", false, "upload/fotos/Plano.PDF", "Uno"}}},
        {"UploadLinks",
         // A link into upload is re-pointed as an image is: its file must be there.
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<a href=\"../upload/2008/foto.jpg\">foto</a><a href=../upload/plano.pdf>plano</a>"
                          "<a href='../upload/otro.pdf'>sin tocar</a><a href=\"../otra.php.htm\">otra</a>",
                          comment("<a href=\"#\">Ana</a>", "10/07/2008 08:00", "<a href=\"../upload/falta.pdf\">pdf</a>"))},
          {"upload/2008/foto.jpg", "jpeg"}},
         {{"image-missing", false, "upload/plano.pdf", "Uno"},
          {"upload-link-broken", true, a, "Uno"},
          {"image-missing", false, "upload/falta.pdf", "Uno"}}},
        {"ImagesOfAnExtractWithoutUpload",
         withBlock(fullBlock(a, "Uno"), articlePage("<img src=\"../upload/foto.jpg\">")),
         {{"image-missing", false, "upload/foto.jpg", "Uno"}}},
        {"ImagesAnywhereTheConverterWritesThem",
         withBlock(fullBlock(a, "Uno"), articlePage("<img SRC=\"../upload/foto.jpg\"><img alt=\"sin origen\">",
                                                    comment("<a href=\"#\"><img src=\"../upload/cara.jpg\">Ana</a>",
                                                            "10/07/2008 08:00"))),
         {{"upload-link-broken", true, a, "Uno"},
          {"image-elsewhere", false, "", "Uno"},
          {"image-missing", false, "upload/cara.jpg", "Uno"}}},
        {"ImagesByOtherRoutes",
         // Only a lower-case img is re-pointed; a re-pointed one must stay
         // in upload.
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<IMG src=\"../upload/foto.jpg\"><img src=\"../upload/../a.php.htm\">"
                          "<img src=\"../upload/foto.jpg?x=1\">")},
          {"upload/foto.jpg", "jpeg"}},
         {{"upload-link-broken", true, a, "Uno"},
          {"image-missing", false, "upload/../a.php.htm", "Uno"}}},
        {"ImageFilesAsABrowserReadsTheirSource",
         // What the attribute reading takes past the closing quote is no
         // part of the name, and references are decoded.
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<img src=\"../upload/a.jpg\"/><img src=\"../upload/a.jpg\"alt=\"\">"
                          "<img src=\"../upload/a.jpg\"\nalt=\"\"><img src=\"../upload/a&amp;b.gif\">"
                          "<a href=\"../upload/a&#46;jpg\"/>a</a><img src=\"../upload/falta.jpg\"/>")},
          {"upload/a.jpg", "jpeg"}, {"upload/a&b.gif", "gif"}},
         {{"image-missing", false, "upload/falta.jpg", "Uno"}}},
        {"UploadLinksLeftRelative",
         // Every other way of naming a file of upload stays relative: broken
         // in WordPress, wherever the converter writes it.
         {{viajes, page(fullBlock(a, "Uno"))},
          {a, articlePage("<embed src=\"../upload/v.swf\"><object data=\"../upload/v.swf\">"
                          "<param name=\"movie\" value=\"../upload/v.swf\"></object>"
                          "<video src=\"../upload/v.mp4\" poster=\"../upload/p.jpg\"><source src=\"../upload/v.webm\">"
                          "</video><audio src=\"../upload/s.mp3\"></audio><table><tr><td background=\"../upload/f.gif\">"
                          "x</td></tr></table><p style=\"background: url(../upload/f.gif)\">y</p>"
                          "<img src='../upload/a.jpg'><img\nsrc=\"../upload/a.jpg\"><img src = \"../upload/a.jpg\">"
                          "<IMG SRC=\"../upload/a.jpg\"><img src=\"./../upload/a.jpg\"><a href='../upload/a.jpg'>a</a>"
                          "<a\r\nhref=\"../upload/a.jpg\">a</a><a href=\"http://x.example/upload/a.jpg\">fuera</a>",
                          comment("<a href=\"#\"><img src='../upload/cara.jpg'>Ana</a>", "10/07/2008 08:00",
                                  "<embed src=../upload/v.swf>"))},
          {"upload/v.swf", "swf"}, {"upload/a.jpg", "jpeg"}},
         std::vector<Expected>(18, {"upload-link-broken", true, a, "Uno"})},
        {"LinksBetweenArticles",
         // Resolved from the page's own directory, as its link was.
         {{viajes, page(fullBlock("sub/a.php.htm", "Uno") + fullBlock(b, "Dos"))},
          {"sub/a.php.htm", articlePage("<a href=\"../b.php.htm\">dos</a><a href=\"http://otro.example/b.php.htm\">x</a>"
                                        "<a href=\"#arriba\">arriba</a><a href=\"nada.php.htm\">nada</a>")},
          {b, articlePage("Texto", comment(ana, "10/07/2008 08:00", "<a href=\"sub/a.php.htm#c\">uno</a>"))}},
         {{"article-link", false, "sub/a.php.htm", "Uno"}, {"article-link", false, b, "Dos"}}},
        {"PageDeclaresUtf8",
         withBlock(fullBlock(a, "Uno"),
                   "<html><head><meta charset=\"utf-8\"></head><body><div class=\"textoarticulo\">Canci\xf3n</div>"
                   "</body></html>"),
         {{"declares-utf8", false, a, "Uno"}}},
    };
}

struct CheckRun {
    int status = -1;
    Json report;
};

CheckRun runCheckJson(const std::string& directory) {
    const CommandResult result = runRozovurarCheck({"--json", directory});
    CheckRun run{result.status, Json()};
    run.report = Json::parse(result.console);
    return run;
}

TEST(Check, EachKindOfFindingOnTheExtractThatShowsIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        if (c.windowsForbidsAName && testingWindowsBuild()) continue;
        TempDir dir;
        const std::string extract = dir.makeDirectory("blog");
        for (const auto& [path, content] : c.files) dir.write("blog/" + path, content);

        const CheckRun run = runCheckJson(extract);
        std::vector<Expected> found;
        for (const Json& f : run.report["findings"]) {
            found.push_back({f["kind"], f["loss"], f["file"], f["article"]});
        }
        ASSERT_EQ(found.size(), c.findings.size()) << run.report.dump(1);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, c.findings[i].kind) << i;
            EXPECT_EQ(found[i].loss, c.findings[i].loss) << i;
            EXPECT_EQ(found[i].file, c.findings[i].file) << i;
            EXPECT_EQ(found[i].article, c.findings[i].article) << i;
        }
        bool loss = c.stops;
        for (const Expected& e : c.findings) loss = loss || e.loss;
        EXPECT_EQ(run.status, loss ? 1 : 0);
        EXPECT_EQ(run.report["stop"].is_null(), !c.stops);
        // The text report's last line says the same.
        const std::string text = runRozovurarCheck({extract}).console;
        const std::string last = text.substr(text.rfind("\nResultado: ") + 1);
        const size_t notices = c.findings.size() - static_cast<size_t>(std::count_if(
                                   c.findings.begin(), c.findings.end(), [](const Expected& e) { return e.loss; }));
        EXPECT_EQ(last, loss           ? "Resultado: al convertir se perder\xc3\xad" "a algo de lo que se indica arriba.\n"
                        : notices == 0 ? "Resultado: todo llegar\xc3\xad" "a a WordPress.\n"
                        : notices == 1 ? "Resultado: todo llegar\xc3\xad" "a a WordPress; 1 aviso que conviene leer.\n"
                                       : "Resultado: todo llegar\xc3\xad" "a a WordPress; " + std::to_string(notices) +
                                             " avisos que conviene leer.\n");

        // And the converter, on the same extract, agrees with the check.
        runRozovurar({extract, dir.path() + "/out.xml"});
    }
}

TEST(Check, StopsAreTheConvertersWithTheirMessages) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.makeDirectory("blog/temas");
    CheckRun run = runCheckJson(extract);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.report["stop"]["message"], "No se encontraron categorias. Imposible continuar.");
    EXPECT_EQ(run.report["summary"]["categories"], 0);
    // An empty directory, also once its backslash is trimmed, is no
    // directory: the same stop, not the usage.
    for (const std::string empty : {"", "\\"}) {
        const CheckRun none = runCheckJson(empty);
        EXPECT_EQ(none.status, 1) << empty;
        EXPECT_EQ(none.report["stop"], Json::parse(R"({"file": "temas", "article": "",
                  "message": "No se encontraron categorias. Imposible continuar."})")) << empty;
    }
    EXPECT_EQ(runRozovurarCheck({""}).status, 1);

    // A category page that cannot be read stops the converter; the check
    // goes on past it.
    dir.makeDirectory("blog/temas/Cine.php.htm");
    dir.write("blog/temas/Viajes.php.htm", page(fullBlock("falta.php.htm", "Perdido")));
    run = runCheckJson(extract);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.report["stop"], Json::parse(R"({"file": "temas/Cine.php.htm", "article": "",
                                                 "message": "Fichero no encontrado"})"));
    EXPECT_EQ(run.report["summary"]["posts"], 1);
    ASSERT_EQ(run.report["findings"].size(), 1u);
    EXPECT_EQ(run.report["findings"][0]["kind"], "page-missing");
    runRozovurar({extract, dir.path() + "/out.xml"});

    // A missing article page: the stop names the category page that links it.
    std::filesystem::remove(extract + "/temas/Cine.php.htm");
    run = runCheckJson(extract);
    EXPECT_EQ(run.report["stop"], Json::parse(R"({"file": "temas/Viajes.php.htm", "article": "Perdido",
                                                 "message": "Fichero no encontrado"})"));
}

// A page of many stray blocks gives a report of a useful size: a thousand
// findings of one kind for one file, whatever comes between them, the last
// one listed counting the rest.
TEST(Check, FindingsOfOneKindInOneFileAreCountedPastAThousand) {
    const std::string nested = "<div class=\"articulo\"><h2><a href=\"../a.php.htm\">T</a></h2></div>";
    const std::string skipped = "<div class=\"articulo\"><h2>Sin enlace</h2>" + nested + "</div>";
    struct Case {
        const char* name;
        std::string category, article;
        // kind, file, how many listed, how many counted on the last
        std::vector<std::tuple<std::string, std::string, size_t, size_t>> listed;
    };
    const Case cases[] = {
        {"a run of nested blocks", page(fullBlock("a.php.htm", "Uno") + "<div>" + repeat(nested, 1005) + "</div>"),
         articlePage("Texto"), {{"block-not-read", "temas/Viajes.php.htm", 1000, 5}}},
        {"skipped blocks each holding a nested one", page(fullBlock("a.php.htm", "Uno") + repeat(skipped, 1003)),
         articlePage("Texto"),
         {{"block-skipped", "temas/Viajes.php.htm", 1000, 3}, {"block-not-read", "temas/Viajes.php.htm", 1000, 3}}},
        {"two missing images by turns", page(fullBlock("a.php.htm", "Uno")),
         articlePage(repeat("<img src=\"../upload/uno.jpg\"><img src=\"../upload/dos.jpg\">", 1002)),
         {{"image-missing", "upload/uno.jpg", 1000, 2}, {"image-missing", "upload/dos.jpg", 1000, 2}}},
        {"a thousand stay whole", page(fullBlock("a.php.htm", "Uno") + "<div>" + repeat(nested, 1000) + "</div>"),
         articlePage("Texto"), {{"block-not-read", "temas/Viajes.php.htm", 1000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string extract = dir.makeDirectory("blog");
        dir.write("blog/temas/Viajes.php.htm", c.category);
        dir.write("blog/a.php.htm", c.article);
        const CheckRun run = runCheckJson(extract);
        const std::string text = runRozovurarCheck({extract}).console;
        size_t total = 0, counted = 0;
        for (const auto& [kind, file, listed, more] : c.listed) {
            SCOPED_TRACE(kind + " " + file);
            total += listed;
            std::vector<std::string> details;
            for (const Json& f : run.report["findings"]) {
                if (f["kind"] == kind && f["file"] == file) details.push_back(f["detail"]);
            }
            ASSERT_EQ(details.size(), listed);
            for (size_t i = 0; i < listed; ++i) {
                EXPECT_EQ(details[i].find(" (y ") != std::string::npos, i + 1 == listed && more > 0) << i;
            }
            if (more == 0) continue;
            const std::string count = " (y " + std::to_string(more) + " m\xc3\xa1s como este en el mismo fichero)";
            EXPECT_EQ(details.back().substr(details.back().find(" (y ")), count);
            ++counted;
        }
        EXPECT_EQ(run.report["findings"].size(), total);
        // The text report writes each count once, where the JSON has it.
        size_t shown = 0;
        for (size_t at = text.find(" (y "); at != std::string::npos; at = text.find(" (y ", at + 1)) ++shown;
        EXPECT_EQ(shown, counted);
        runRozovurar({extract, dir.path() + "/out.xml"});
    }
}

// Titles and details are quoted up to their 200th character, in the stop
// line too; the count of findings not listed always shows.
TEST(Check, LongTitlesAndDetailsAreQuotedInPart) {
    const std::string more = "\xe2\x80\xa6";
    const std::string title = "\xe9" + std::string(50000, 't');  // é in Windows-1252
    const std::string shownTitle = "\xc3\xa9" + std::string(199, 't') + more;
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    // The first block borrows the second's long tags; the second's page is
    // missing, and a thousand and one images are missing from the first's.
    dir.write("blog/temas/Viajes.php.htm",
              page(articleBlock("../a.php.htm", title, aDate) +
                   fullBlock("falta.php.htm", title, "<p class=\"tags\"><a href=\"#\">" + std::string(300, 'x') +
                                                         "</a></p>")));
    dir.write("blog/a.php.htm", articlePage(repeat("<img src=\"../upload/falta.jpg\">", 1001)));

    const CheckRun run = runCheckJson(extract);
    const Json& findings = run.report["findings"];
    EXPECT_EQ(run.report["stop"]["article"], shownTitle);
    ASSERT_EQ(findings.size(), 1004u) << run.report.dump(1).substr(0, 3000);
    EXPECT_EQ(findings[0]["kind"], "borrowed-tags");
    EXPECT_EQ(findings[0]["article"], shownTitle);
    const std::string borrowed = "las etiquetas salen de un p\xc3\xa1rrafo \"tags\" posterior al bloque: " +
                                 std::string(138, 'x') + more;  // 200 characters
    EXPECT_EQ(findings[0]["detail"], borrowed);
    // A tag of 300 characters does not fit WordPress's column.
    EXPECT_EQ(findings[1]["kind"], "wordpress-too-long");
    EXPECT_EQ(findings[1001]["article"], shownTitle);
    EXPECT_EQ(findings[1001]["detail"],
              "el extracto no tiene directorio upload (y 1 m\xc3\xa1s como este en el mismo fichero)");
    // Nor does a post name of 50,001 letters.
    EXPECT_EQ(findings[1002]["detail"], "el nombre corto de la entrada (post_name) tiene 50001 caracteres y "
                                        "WordPress solo guarda 200: la entrada no llega con ese nombre");
    EXPECT_EQ(findings[1003]["kind"], "page-missing");

    const std::string text = runRozovurarCheck({extract}).console;
    EXPECT_NE(text.find("art\xc3\xad" "culo \"" + shownTitle + "\": " + borrowed + "\n"), std::string::npos);
    EXPECT_NE(text.find("art\xc3\xad" "culo \"" + shownTitle + "\", con \"Error"), std::string::npos);
    runRozovurar({extract, dir.path() + "/out.xml"});
}

// Names Windows cannot tell apart, or that hold its separator.
TEST(Check, CategoryPagesNamedAsOnlyLinuxCanName) {
    if (testingWindowsBuild()) GTEST_SKIP() << "such names cannot exist on Windows";
    if (testingNodeBuild()) GTEST_SKIP() << "node's file layer reads names in UTF-8 only";
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Caf\xc3\xa9.php.htm", page(fullBlock("a.php.htm", "Cuatro")));
    dir.write("blog/temas/Caf\xe9.php.htm", page(fullBlock("a.php.htm", "Cinco")));
    dir.write("blog/temas/Zeta.php.htm", page(articleBlock("../a.php.htm", "Sin fecha", someTags)));
    dir.write("blog/a.php.htm", articlePage("Texto"));
    CheckRun run = runCheckJson(extract);
    // The hidden page's blocks are listed with the page read in its place.
    ASSERT_EQ(run.report["findings"].size(), 3u) << run.report.dump(1);
    EXPECT_EQ(run.report["findings"][0]["kind"], "block-not-read");
    EXPECT_EQ(run.report["findings"][0]["file"], "temas/Caf\xc3\xa9.php.htm");
    EXPECT_EQ(run.report["findings"][0]["article"], "Cuatro");
    EXPECT_EQ(run.report["findings"][1]["kind"], "no-date");
    // Each page lists a.php.htm: one post, the titles after the first dropped.
    EXPECT_EQ(run.report["findings"][2]["kind"], "listings-merged");
    runRozovurar({extract, dir.path() + "/out.xml"});

    // A backslash in a name separates names on Windows: the page is not
    // found, and the stop names it as listed.
    dir.write("blog/temas/A\\b.php.htm", page(fullBlock("a.php.htm", "Barra")));
    run = runCheckJson(extract);
    EXPECT_EQ(run.report["stop"]["file"], "temas/A\\b.php.htm");
    EXPECT_EQ(run.report["findings"].size(), 3u) << run.report.dump(1);
    runRozovurar({extract, dir.path() + "/out.xml"});
}

TEST(Check, SampleExtractLosesNothing) {
    const std::string sample = std::string(ROZOVURAR_SOURCE_DIR) + "/examples/blog";
    const CheckRun run = runCheckJson(sample);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.report["stop"].is_null());
    EXPECT_EQ(run.report["summary"], Json::parse(R"({"categories": 4, "blocks": 13, "posts": 12,
                                                     "comments": 12, "tags": 16})"));
    ASSERT_EQ(run.report["findings"].size(), 1u);
    EXPECT_EQ(run.report["findings"][0]["kind"], "borrowed-tags");
    EXPECT_EQ(run.report["findings"][0]["file"], "temas/Cine y M\xc3\xbasica.php.htm");
    EXPECT_EQ(run.report["findings"][0]["article"], "Cine en la playa");

    // However the directory is written, files are named from the extract.
    for (const std::string& written : {sample + "/", sample + "\\", sample + "/./"}) {
        EXPECT_EQ(runCheckJson(written).report, run.report) << written;
    }

    const CommandResult text = runRozovurarCheck({sample});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.console.find("(borrowed-tags, aviso): 1\n  temas/Cine y M\xc3\xbasica.php.htm, "
                                "art\xc3\xad" "culo \"Cine en la playa\": "),
              std::string::npos)
        << text.console;
}

TEST(Check, AnyOtherCommandLineGivesTheUsage) {
    const std::string usage = "rozovurar-check - Informa de lo que llegaria a WordPress desde un extracto de Vorquia\n"
                              "   rozovurar-check [--json] [--sitio <direccion>] <directorio_extracto>\n";
    TempDir dir;
    const std::string site = "http://a.es";
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"--json"}, {"--help"}, {"-h"}, {"--json", "--json"}, {"--xml", dir.path()}, {dir.path(), "--json"},
             {dir.path(), dir.path()}, {"--json", dir.path(), "x"}, {"--version", dir.path()},
             {dir.path(), "--version"}, {"--json", "--version"}, {"--VERSION"}, {"-v"}, {"--sitio", dir.path()},
             {"--sitio", site}, {dir.path(), "--sitio", site}, {"--sitio", site, "--sitio", site, dir.path()},
             {"--sitio", site, "--json", "--json", dir.path()}, {"--SITIO", site, dir.path()}}) {
        const CommandResult result = runRozovurarCheck(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.console, usage);
    }
}

// --version alone names the program and the project's version.
TEST(Check, VersionAloneGivesTheVersion) {
    const CommandResult result = runRozovurarCheck({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.console, std::string("rozovurar-check ") + ROZOVURAR_VERSION + "\n");
}

TEST(Check, PageTextReachesTheReportInUtf8WithControlsEscaped) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm", page(fullBlock("falta.php.htm", "Ca\xf1\x61 \x1b[2J\x80 \"x\\y\"")));
    const CommandResult json = runRozovurarCheck({"--json", extract});
    const Json report = Json::parse(json.console);
    EXPECT_EQ(report["findings"][0]["article"], "Ca\xc3\xb1\x61 \x1b[2J\xe2\x82\xac \"x\\y\"");
    EXPECT_EQ(json.console.find('\x1b'), std::string::npos);

    const CommandResult text = runRozovurarCheck({extract});
    EXPECT_EQ(text.console.find('\x1b'), std::string::npos);
    EXPECT_NE(text.console.find("\"Ca\xc3\xb1\x61 \\x1B[2J\xe2\x82\xac \"x\\y\"\""), std::string::npos) << text.console;
}

}  // namespace

namespace {

// A text in a Markdown table cell: its markup shown, not taken.
std::string markdownCell(const std::string& text) {
    std::string cell;
    for (char c : text) {
        if (c == '<') {
            cell += "&lt;";
        } else if (c == '>') {
            cell += "&gt;";
        } else if (c == '|') {
            cell += "\\|";
        } else {
            cell += c;
        }
    }
    return cell;
}

// The table of kinds as the documents show it, made from the program's own;
// `kindColumn` heads the column of the kinds' names.
std::string kindTable(const std::string& kindColumn) {
    std::string table = "| " + kindColumn + " | qué significa y qué hacer | ¿pérdida? | ejemplo |\n|---|---|---|---|\n";
    for (const KindInfo& kind : findingKinds()) {
        table += "| `" + std::string(kind.name) + "` | **" + markdownCell(kind.heading) + ".** " +
                 markdownCell(kind.description) + " | " + (kind.loss ? "sí" : "no") + " | " +
                 markdownCell(kind.example) + " |\n";
    }
    return table;
}

}  // namespace

// The kinds are described once, in the program; the README and the Spanish
// guide show them as they are there. Each kind's entry is where infoOf looks
// for it.
TEST(Check, TheDocumentsListEveryKindAsTheProgramDescribesIt) {
    for (const KindInfo& kind : findingKinds()) EXPECT_EQ(infoOf(kind.kind).name, kind.name);
    const struct {
        const char* document;
        const char* kindColumn;
    } documents[] = {{"README.md", "kind"}, {"docs/guia.md", "tipo"}};
    for (const auto& shown : documents) {
        const std::string text = readFile(std::string(ROZOVURAR_SOURCE_DIR) + "/" + shown.document);
        const std::string table = kindTable(shown.kindColumn);
        EXPECT_NE(text.find(table), std::string::npos)
            << shown.document << "'s table of kinds should read:\n" << table;
    }
}

// The browser page shows each kind's heading and description from this
// JSON, read as JSON.
TEST(Check, TheKindsAsJsonAreTheProgramsTable) {
    std::ostringstream out;
    writeJsonKinds(out);
    const Json kinds = Json::parse(out.str());
    ASSERT_EQ(kinds.size(), findingKinds().size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const KindInfo& kind = findingKinds()[i];
        EXPECT_EQ(kinds[i], Json({{"kind", kind.name},
                                  {"loss", kind.loss},
                                  {"heading", kind.heading},
                                  {"description", kind.description}}));
    }
}
