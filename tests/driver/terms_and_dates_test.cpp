// What WordPress tells apart and validates: each category and tag keeps a
// nicename of its own, and every post and comment date is a real one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support.h"

namespace {

// Builds a tags paragraph from comma-separated names, each as its own link followed by a space:
// "Feria 2007,Sevilla" gives "<a>Feria 2007</a> <a>Sevilla</a> ". On the last name comma is npos,
// so substr takes the rest of the string. An empty string still yields one empty link.
std::string tags(const std::string& names) {
    std::string links;
    size_t start = 0;
    for (;;) {
        size_t comma = names.find(',', start);
        links += "<a>" + names.substr(start, comma - start) + "</a> ";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return "<p class=\"tags\">" + links + "</p>";
}

// Returns an item's text from its title up to, not including, the next "</item>", or "" when the
// title is absent. Only the first item bearing that title is found.
std::string itemOf(const std::string& file, const std::string& title) {
    size_t start = file.find("<title>" + title + "</title>");
    return start == std::string::npos ? "" : file.substr(start, file.find("</item>", start) - start);
}

TEST(TermsAndDates, WhatWordPressKeepsApartAndAccepts) {
    if (testingWindowsBuild()) GTEST_SKIP() << "category pages Viajes and viajes cannot share a folder on Windows";
    TempDir dir;
    // Dates that need settling: June has 30 days, so the 31st rolls over to 1 July; "marzo" is
    // written in lower case; hour 25:17 rolls over to 01:17 the next day; the page for Cuatro
    // gives no date at all.
    dir.write("temas/Fotos 2007.php.htm",
              page(articleBlock("../uno.php.htm", "Uno",
                                tags("Feria 2007,Sevilla") + dated("Lunes, 31 de Junio de 2008 23:59"))));
    dir.write("temas/Fotos 2008.php.htm",
              page(articleBlock("../dos.php.htm", "Dos",
                                tags("Feria 2008,sevilla,Feria 2007") + dated("Martes, 5 de marzo de 2007 13:45"))));
    dir.write("temas/Viajes.php.htm",
              page(articleBlock("../tres.php.htm", "Tres", tags("A\xf1o") + dated("Jueves, 18 de Octubre de 2003 25:17"))));
    dir.write("temas/viajes.php.htm", page(articleBlock("../cuatro.php.htm", "Cuatro", tags("Axo"))));
    // Day 00 of July in the comment's date is expected to land on 30 June.
    dir.write("uno.php.htm",
              page("<div class=\"textoarticulo\">uno</div>"
                   "<div class=\"comentario\"><p class=\"autorcomentario\"><a href=\"http://ana\">Ana</a></p>"
                   "<div class=\"textocomentario\">Hola</div>"
                   "<p class=\"infocomentario\"><a>00/07/2008 08:00</a></p></div>\n"));
    for (const char* name : {"dos.php.htm", "tres.php.htm", "cuatro.php.htm"}) dir.write(name, page(""));
    const std::string out = dir.path() + "/out.xml";

    CommandResult result = runRozovurar({dir.path(), out});
    ASSERT_EQ(result.status, 0) << result.console;
    std::string file = readFile(out);
    // xmllint exits with 0 only when the export is well-formed XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + out + "'").c_str()), 0);

    const auto category = [](const std::string& name, const std::string& nicename) {
        return "\t<wp:category_nicename>" + nicename + "</wp:category_nicename>\r\n"
               "\t\t<wp:category_parent></wp:category_parent>\r\n"
               "\t\t<wp:cat_name><![CDATA[" + name + "]]></wp:cat_name>";
    };
    const auto inItem = [](const std::string& name, const std::string& nicename) {
        return "<category domain=\"category\" nicename=\"" + nicename + "\"><![CDATA[" + name + "]]>";
    };
    const auto tag = [](const std::string& name, const std::string& nicename) {
        return "<category domain=\"tag\" nicename=\"" + nicename + "\"><![CDATA[" + name + "]]>";
    };
    // "Fotos 2007" and "Fotos 2008" reduce to the same nicename, so the second one takes the "-2"
    // suffix. Viajes and viajes are both expected with "viajes".
    EXPECT_NE(file.find(category("Fotos 2007", "fotosxxxxx")), std::string::npos);
    EXPECT_NE(file.find(category("Fotos 2008", "fotosxxxxx-2")), std::string::npos);
    EXPECT_NE(file.find(category("Viajes", "viajes")), std::string::npos);
    EXPECT_NE(file.find(category("viajes", "viajes")), std::string::npos);

    struct Expected { std::string title; std::vector<std::string> lines; };
    // Tag nicenames: "Sevilla" and "sevilla" share one, and "Feria 2007" keeps its first nicename
    // when it reappears in Dos. "Año", written in Windows-1252, arrives in UTF-8, and "Axo",
    // meeting the same nicename, gets "axo-2". Cuatro's missing date is written as all zeros.
    const Expected items[] = {
        {"Uno",
         {inItem("Fotos 2007", "fotosxxxxx"), tag("Feria 2007", "feriaxxxxx"), tag("Sevilla", "sevilla"),
          "<wp:post_date>2008-07-01 23:59:00</wp:post_date>", "<wp:comment_date>2008-06-30 08:00:00</wp:comment_date>"}},
        {"Dos",
         {inItem("Fotos 2008", "fotosxxxxx-2"), tag("Feria 2008", "feriaxxxxx-2"), tag("sevilla", "sevilla"),
          tag("Feria 2007", "feriaxxxxx"), "<wp:post_date>2007-03-05 13:45:00</wp:post_date>"}},
        {"Tres",
         {inItem("Viajes", "viajes"), tag("A\xc3\xb1o", "axo"), "<wp:post_date>2003-10-19 01:17:00</wp:post_date>"}},
        {"Cuatro", {inItem("viajes", "viajes"), tag("Axo", "axo-2"), "<wp:post_date>0000-00-00 00:00:00</wp:post_date>"}},
    };
    // Each expected line must start at or after where the previous one started, so their order
    // within the item is checked. A missing line leaves the position unchanged, so the lines after
    // it are still searched.
    for (const Expected& item : items) {
        const std::string text = itemOf(file, item.title);
        ASSERT_FALSE(text.empty()) << item.title;
        size_t at = 0;
        for (const std::string& line : item.lines) {
            size_t found = text.find(line, at);
            EXPECT_NE(found, std::string::npos) << item.title << ": " << line;
            if (found != std::string::npos) at = found;
        }
    }
}

}  // namespace
