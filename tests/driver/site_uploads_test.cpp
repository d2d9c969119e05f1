// The extract's files, end to end, in an export made for a site: each
// reference names its file under the site's upload folder, each file the
// media library takes gets one attachment item, and the check names every
// file that will not enter the library or that the import breaks.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "test_support.h"
#include "xml_nodes.h"

namespace {

using Json = nlohmann::json;
using namespace std::string_literals;

const std::string site = "http://127.0.0.1:8080/blog";
const std::string u = site + "/wp-content/uploads/rozovurar/";

const std::string jpeg = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01"s;
const std::string png = "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR"s;
const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00"s;

std::string comment(const std::string& text) {
    return "<div class=\"comentario\"><p class=\"autorcomentario\"><a href=\"#\">Ana</a></p><div "
           "class=\"textocomentario\">" +
           text + "</div><p class=\"infocomentario\"><a href=\"#c\">10/07/2008 08:00</a></p></div>\n";
}

// Two posts whose bodies and a comment point into upload in every way the
// site mode handles, at files of every kind the media library tells apart.
std::string siteExtract(const TempDir& dir) {
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm",
              page(articleBlock("../uno.php.htm", "Uno", dated("Lunes, 5 de Marzo de 2007 13:45")) +
                   articleBlock("../dos.php.htm", "Dos", dated("Martes, 6 de Marzo de 2007 10:00"))));
    dir.write("blog/uno.php.htm",
              page("<div class=\"textoarticulo\">"
                   "<img src=\"../upload/2008/x.jpg\" class=\"izq\">"
                   "<img src=\"../upload/vista del j\xFA" "car.jpg\">"
                   "<img src=\"../upload/grafico.jpg\">"
                   "<a href=\"../upload/doc.pdf\">pdf</a>"
                   "<img src=\"../upload/plano.svg\">"
                   "<img src=\"../upload/fotos/foto.jpg\"><img src=\"../upload/fotos/foto.svg\">"
                   "<img src=\"../upload/perdida.jpg\"><img src=\"../upload/vacia.jpg\">"
                   "<p style=\"background:url('../upload/fondo.gif')\">f</p>"
                   "<img src=\"http://e.es/x.jpg\" srcset=\"../upload/2009/x.jpg 2x\">"
                   "<img src=\"../upload/cafe.jpg\"><img src=\"../upload/caf\xE9.jpg\">"
                   "</div>\n" +
                   comment("mira <img src=\"../upload/comentario.jpg\">")));
    dir.write("blog/dos.php.htm",
              page("<div class=\"textoarticulo\"><img src=\"../upload/2008/X.JPG\"><img "
                   "src=\"../upload/mayus.jpg\"></div>"));
    dir.write("blog/upload/2008/x.jpg", jpeg);
    dir.write("blog/upload/2009/x.jpg", jpeg + "2009");
    dir.write("blog/upload/Vista del Ju\xCC\x81" "car.jpg", jpeg);  // decomposed on disk
    dir.write("blog/upload/grafico.jpg", png);
    dir.write("blog/upload/doc.pdf", "%PDF-1.4\n");
    dir.write("blog/upload/plano.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    dir.write("blog/upload/fotos/foto.jpg", jpeg);
    dir.write("blog/upload/fotos/foto.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    dir.write("blog/upload/vacia.jpg", "");
    dir.write("blog/upload/fondo.gif", gif);
    dir.write("blog/upload/cafe.jpg", jpeg);
    dir.write("blog/upload/caf\xC3\xA9.jpg", jpeg + "e");
    dir.write("blog/upload/comentario.jpg", jpeg);
    dir.write("blog/upload/Mayus.JPG", jpeg);
    return extract;
}

// Each item's fields as an XML reader reads them (the first of a name).
std::vector<std::map<std::string, std::string>> itemsOf(const std::string& file) {
    std::vector<std::map<std::string, std::string>> items;
    xmlDoc* document = xmlReadMemory(file.data(), static_cast<int>(file.size()), "export.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOCDATA);
    EXPECT_NE(document, nullptr) << "libxml refuses the export";
    if (!document) return items;
    for (const xmlNode* node : itemNodes(document)) {
        std::map<std::string, std::string> fields;
        for (const xmlNode* field = node->children; field; field = field->next) {
            if (field->type == XML_ELEMENT_NODE) fields.emplace(nameOf(field), contentOf(field));
        }
        items.push_back(fields);
    }
    xmlFreeDoc(document);
    return items;
}

TEST(SiteUploads, EachReferenceNamesItsFileOnTheSiteAndEachFileTheLibraryTakesIsOneAttachment) {
    TempDir dir;
    const std::string extract = siteExtract(dir);
    const CommandResult run = runRozovurar({"--sitio", site, extract, dir.path() + "/sitio.xml"});
    ASSERT_EQ(run.status, 0) << run.console;
    const auto items = itemsOf(readFile(dir.path() + "/sitio.xml"));
    ASSERT_GE(items.size(), 2u);

    // Only the address changes, spelt as the disk names the file.
    const std::string body = items[0].at("content:encoded");
    for (const std::string& written : {
             "<img src=\"" + u + "2008/x.jpg\" align=\"izq\" alt=\"\" />",
             "<img src=\"" + u + "Vista%20del%20J%C3%BAcar.jpg\" align=\"\" alt=\"\" />",
             "<a href=\"" + u + "doc.pdf\">pdf</a>",
             "<img src=\"" + u + "plano.svg\" align=\"\" alt=\"\" />",
             "<img src=\"" + u + "perdida.jpg\" align=\"\" alt=\"\" />",
             "<p style=\"background:url('" + u + "fondo.gif')\">f</p>",
             "<img src=\"http://e.es/x.jpg\" srcset=\"" + u + "2009/x.jpg 2x\">",
             "<img src=\"" + u + "caf%C3%A9.jpg\" align=\"\" alt=\"\" />",
         }) {
        EXPECT_NE(body.find(written), std::string::npos) << written << "\nin " << body;
    }
    EXPECT_EQ(items[1].at("content:encoded"), "<img src=\"" + u + "2008/x.jpg\" align=\"\" alt=\"\" /><img src=\"" +
                                                  u + "Mayus.JPG\" align=\"\" alt=\"\" />");

    // title, address, parent, date: in the order the posts first point to them.
    const std::tuple<std::string, std::string, std::string, std::string> attachments[] = {
        {"2008/x.jpg", "2008/x.jpg", "1", "2007-03-05 13:45:00"},
        {"Vista del J\xC3\xBA" "car.jpg", "Vista%20del%20J%C3%BAcar.jpg", "1", "2007-03-05 13:45:00"},
        {"grafico.jpg", "grafico.jpg", "1", "2007-03-05 13:45:00"},
        {"doc.pdf", "doc.pdf", "1", "2007-03-05 13:45:00"},
        {"fotos/foto.jpg", "fotos/foto.jpg", "1", "2007-03-05 13:45:00"},
        {"fondo.gif", "fondo.gif", "1", "2007-03-05 13:45:00"},
        {"2009/x.jpg", "2009/x.jpg", "1", "2007-03-05 13:45:00"},
        {"cafe.jpg", "cafe.jpg", "1", "2007-03-05 13:45:00"},
        // WordPress takes it for the same title on the same date.
        {"caf\xC3\xA9.jpg (2)", "caf%C3%A9.jpg", "1", "2007-03-05 13:45:00"},
        {"comentario.jpg", "comentario.jpg", "1", "2007-03-05 13:45:00"},
        {"Mayus.JPG", "Mayus.JPG", "2", "2007-03-06 10:00:00"},
    };
    ASSERT_EQ(items.size(), 2 + std::size(attachments));
    std::set<std::string> ids = {items[0].at("wp:post_id"), items[1].at("wp:post_id")};
    for (size_t i = 0; i < std::size(attachments); ++i) {
        const auto& [title, path, parent, date] = attachments[i];
        const auto& item = items[2 + i];
        SCOPED_TRACE(title);
        EXPECT_EQ(item.at("title"), title);
        EXPECT_EQ(item.at("wp:attachment_url"), u + path);
        EXPECT_EQ(item.at("guid"), u + path);
        EXPECT_EQ(item.at("wp:post_parent"), parent);
        EXPECT_EQ(item.at("wp:post_date"), date);
        EXPECT_EQ(item.at("wp:post_type"), "attachment");
        EXPECT_EQ(item.at("wp:status"), "inherit");
        EXPECT_GT(std::stoi(item.at("wp:post_id")), 2);
        EXPECT_TRUE(ids.insert(item.at("wp:post_id")).second) << "id " << item.at("wp:post_id") << " again";
    }
}

// What will not enter the library is named per file: a notice while the
// uploaded folder still serves it, a loss where the importer's
// replacement of an image's address less its extension breaks it.
TEST(SiteUploads, TheCheckNamesEachFileThatWillNotEnterTheLibrary) {
    TempDir dir;
    const std::string extract = siteExtract(dir);
    const CommandResult run = runRozovurarCheck({"--json", "--sitio", site, extract});
    EXPECT_EQ(run.status, 1) << run.console;
    const Json report = Json::parse(run.console);
    std::set<std::tuple<std::string, std::string, bool>> found;
    for (const Json& finding : report["findings"]) {
        found.emplace(finding["kind"], finding["file"], finding["loss"]);
        const std::string file = finding["file"];
        if (file.rfind("upload/", 0) == 0) {
            EXPECT_NE(finding["detail"].get<std::string>().find(u), std::string::npos) << finding.dump();
        }
        // Neither a broken address nor an empty file is said to be seen.
        if (file == "upload/fotos/foto.svg" || file == "upload/vacia.jpg") {
            EXPECT_EQ(finding["detail"].get<std::string>().find("se sigue viendo"), std::string::npos)
                << finding.dump();
        }
    }
    const std::set<std::tuple<std::string, std::string, bool>> expected = {
        {"upload-replaced", "upload/fotos/foto.svg", true},
        {"library-refuses", "upload/fotos/foto.svg", false},
        {"library-refuses", "upload/plano.svg", false},
        {"library-refuses", "upload/vacia.jpg", false},
        {"image-missing", "upload/perdida.jpg", false},
        {"library-unsure", "upload/doc.pdf", false},
        {"comment-upload", "upload/comentario.jpg", false},
        {"image-elsewhere", "http://e.es/x.jpg", false},
    };
    EXPECT_EQ(found, expected) << report.dump(1);

    // The same extract without a site: nothing of the above, as before.
    const CommandResult plain = runRozovurarCheck({"--json", extract});
    const Json plainReport = Json::parse(plain.console);
    for (const Json& finding : plainReport["findings"]) {
        const std::string kind = finding["kind"];
        for (const char* siteOnly : {"upload-replaced", "library-refuses", "library-unsure", "comment-upload"}) {
            EXPECT_NE(kind, siteOnly);
        }
    }
}

// What the check says becomes of a file the library refuses, or may
// refuse, is what the import does to its address.
TEST(SiteUploads, TheCheckSaysWhereAFileLeftOutOfTheLibraryIsSeen) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm",
              page(articleBlock("../uno.php.htm", "Uno", dated("Lunes, 5 de Marzo de 2007 13:45"))));
    dir.write("blog/uno.php.htm",
              page("<div class=\"textoarticulo\"><img src=\"../upload/fotos/foto.jpg\">"
                   "<img src=\"../upload/fotos/foto.svg\"><a href=\"../upload/fotos/foto.pdf\">pdf</a>"
                   "<a href=\"../upload/otro.pdf\">pdf</a><img src=\"../upload/plano.svg\">"
                   "<img src=\"../upload/vacia.jpg\"></div>"));
    dir.write("blog/upload/fotos/foto.jpg", jpeg);
    dir.write("blog/upload/fotos/foto.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    dir.write("blog/upload/fotos/foto.pdf", "%PDF-1.4\n");
    dir.write("blog/upload/otro.pdf", "%PDF-1.4\n");
    dir.write("blog/upload/plano.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    dir.write("blog/upload/vacia.jpg", "");
    const Json report = Json::parse(runRozovurarCheck({"--json", "--sitio", site, extract}).console);
    std::map<std::string, std::string> said;  // file -> its library finding's detail
    for (const Json& finding : report["findings"]) {
        const std::string kind = finding["kind"];
        if (kind == "library-refuses" || kind == "library-unsure") said[finding["file"]] = finding["detail"];
    }
    const std::string stillSeen = "se sigue viendo en " + u;
    const std::string broken = "queda cambiada";
    // file, what its detail says, what it must not say
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"upload/fotos/foto.svg", "su dirección " + u + "fotos/foto.svg " + broken, stillSeen},
        {"upload/fotos/foto.pdf", "si no, el importador cambia su dirección al sustituir la de upload/fotos/foto.jpg",
         stillSeen},
        {"upload/otro.pdf", "si no, " + stillSeen + "otro.pdf", broken},
        {"upload/plano.svg", stillSeen + "plano.svg", broken},
        {"upload/vacia.jpg", "está vacío; en " + u + "vacia.jpg no hay nada que ver", stillSeen},
    };
    for (const auto& [file, says, never] : cases) {
        ASSERT_EQ(said.count(file), 1u) << file << "\n" << report.dump(1);
        EXPECT_NE(said[file].find(says), std::string::npos) << said[file];
        EXPECT_EQ(said[file].find(never), std::string::npos) << said[file];
    }
}

// Without a site nothing of this appears: no attachment, the default
// re-pointing.
TEST(SiteUploads, WithoutASiteTheExportHasNoAttachment) {
    TempDir dir;
    const std::string extract = siteExtract(dir);
    ASSERT_EQ(runRozovurar({extract, dir.path() + "/plain.xml"}).status, 0);
    const auto items = itemsOf(readFile(dir.path() + "/plain.xml"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].at("content:encoded"),
              "<img src=\"/wp-content/uploads/2008/X.JPG\" align=\"\" alt=\"\" /><img "
              "src=\"/wp-content/uploads/mayus.jpg\" align=\"\" alt=\"\" />");
}

}  // namespace
