// Images and other media of an extract's upload folder, end to end: the
// converter's export holds no attribute the page did not hold, and the
// check reports each reference into upload the export leaves relative.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using Json = nlohmann::json;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A start tag as a browser reads it: its name and its attributes' names and
// values, all names in lower case, the first of a repeated name.
struct Tag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;

    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& attribute : attributes) all.insert(attribute.first);
        return all;
    }
    std::string value(const std::string& attribute) const {
        for (const auto& [name, value] : attributes) {
            if (name == attribute) return value;
        }
        return "(none)";
    }
};

// The start tags of some HTML, read as the HTML standard's tokenizer reads
// them (comments and end tags passed over; no raw text elements here).
std::vector<Tag> startTags(const std::string& html) {
    std::vector<Tag> tags;
    size_t at = 0;
    const size_t end = html.size();
    while ((at = html.find('<', at)) != std::string::npos) {
        ++at;
        if (html.compare(at, 3, "!--") == 0) {
            at = html.find("-->", at);
            if (at == std::string::npos) break;
            continue;
        }
        if (at >= end || !std::isalpha(static_cast<unsigned char>(html[at]))) continue;
        Tag tag;
        while (at < end && !isSpace(html[at]) && html[at] != '/' && html[at] != '>') tag.name += lower(html[at++]);
        while (at < end && html[at] != '>') {
            if (isSpace(html[at]) || html[at] == '/') {
                ++at;
                continue;
            }
            std::string name(1, lower(html[at++]));
            while (at < end && !isSpace(html[at]) && html[at] != '/' && html[at] != '>' && html[at] != '=') {
                name += lower(html[at++]);
            }
            while (at < end && isSpace(html[at])) ++at;
            std::string value;
            if (at < end && html[at] == '=') {
                ++at;
                while (at < end && isSpace(html[at])) ++at;
                if (at < end && (html[at] == '"' || html[at] == '\'')) {
                    const size_t close = html.find(html[at], at + 1);
                    value = html.substr(at + 1, close - at - 1);
                    at = close == std::string::npos ? end : close + 1;
                } else {
                    while (at < end && !isSpace(html[at]) && html[at] != '>') value += html[at++];
                }
            }
            bool repeated = false;
            for (const auto& attribute : tag.attributes) repeated = repeated || attribute.first == name;
            if (!repeated) tag.attributes.emplace_back(name, value);
        }
        tags.push_back(tag);
    }
    return tags;
}

// Every value between `open` and `close` in a file.
std::vector<std::string> valuesBetween(const std::string& file, const std::string& open, const std::string& close) {
    std::vector<std::string> values;
    for (size_t at = 0; (at = file.find(open, at)) != std::string::npos;) {
        at += open.size();
        values.push_back(file.substr(at, file.find(close, at) - at));
    }
    return values;
}

const std::string aDate = dated("Lunes, 5 de Marzo de 2007 13:45");

std::string comment(const std::string& author, const std::string& text) {
    return "<div class=\"comentario\"><p class=\"autorcomentario\"><a href=\"#\">" + author +
           "</a></p><div class=\"textocomentario\">" + text +
           "</div><p class=\"infocomentario\"><a href=\"#c\">10/07/2008 08:00</a></p></div>\n";
}

// An extract of one article whose body, comment text and comment author
// hold `html`, with upload/a.jpg, upload/a&b.gif and upload/v.swf.
std::string extractWith(const TempDir& dir, const std::string& html) {
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Viajes.php.htm", page(articleBlock("../a.php.htm", "Uno", aDate)));
    dir.write("blog/a.php.htm",
              page("<div class=\"textoarticulo\">" + html + "</div>\n" + comment("Ana " + html, html)));
    for (const char* file : {"a.jpg", "a&b.gif", "v.swf"}) dir.write("blog/upload/" + std::string(file), "x");
    return extract;
}

struct CheckRun {
    int status;
    Json report;
};

CheckRun check(const std::string& extract) {
    const CommandResult result = runRozovurarCheck({"--json", extract});
    return {result.status, Json::parse(result.console)};
}

// Images whose attributes try to leave their place: a single-quoted class
// holding '"', '>' or a script, a source followed by "/" or another
// attribute with no space. Each is re-pointed, holds src, align and alt
// alone, and its source names the file.
TEST(UploadMedia, TheExportHoldsNoAttributeThePageDidNotHold) {
    const std::string images[] = {
        "<img src=\"../upload/a.jpg\" class='x\" onerror=\"alert(3)//'>",
        "<img src=\"../upload/a.jpg\" class='y\"><script>alert(1)</script>'>",
        "<img src=\"../upload/a.jpg\" class='z>'>",
        "<img src=\"../upload/a.jpg\"/>",
        "<img src=\"../upload/a.jpg\"alt=\"\" onload=\"alert(2)\">",
        "<img src=\"../upload/a.jpg\"\nalt=\"\">",
        "<img src=\"../upload/a&amp;b.gif\" class=\"w\">",
    };
    std::string html;
    for (const std::string& image : images) html += image + "<br>";
    TempDir dir;
    const std::string extract = extractWith(dir, html);
    ASSERT_EQ(runRozovurar({extract, dir.path() + "/out.xml"}).status, 0);
    const std::string file = readFile(dir.path() + "/out.xml");

    const std::vector<Tag> page = startTags(html);
    // The body, the comment's text and its author: each rebuilt alike.
    std::vector<std::string> written = {contentOf(file, "Uno")};
    for (const std::string& text : valuesBetween(file, "<wp:comment_content><![CDATA[", "]]>")) written.push_back(text);
    for (const std::string& author : valuesBetween(file, "<wp:comment_author><![CDATA[", "]]>")) {
        written.push_back(author);
    }
    ASSERT_EQ(written.size(), 3u) << file;
    const std::vector<std::string> classes = {"'x\" onerror=\"alert(3)//'", "'y\"><script>alert(1)</script>'", "'z>'",
                                              "", "", "", "w"};
    for (const std::string& html : written) {
        SCOPED_TRACE(html);
        const std::vector<Tag> exported = startTags(html);
        ASSERT_EQ(exported.size(), page.size());
        size_t image = 0;
        for (size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(exported[i].name, page[i].name) << i;
            if (exported[i].name != "img") continue;
            std::set<std::string> allowed = page[i].names();
            allowed.insert({"align", "alt"});  // the rewrite's own
            for (const std::string& name : exported[i].names()) EXPECT_EQ(allowed.count(name), 1u) << i << name;
            EXPECT_EQ(exported[i].names(), (std::set<std::string>{"src", "align", "alt"})) << i;
            EXPECT_EQ(exported[i].value("src"),
                      image == 6 ? "/wp-content/uploads/a&amp;b.gif" : "/wp-content/uploads/a.jpg")
                << i;
            // The class, as its page spelt it (&quot; is how a '"' stays).
            std::string align = exported[i].value("align");
            size_t quote;
            while ((quote = align.find("&quot;")) != std::string::npos) align.replace(quote, 6, "\"");
            EXPECT_EQ(align, classes[image]) << i;
            ++image;
        }
        EXPECT_EQ(image, 7u);
    }

    // Every image is found where the export points: nothing to report.
    const CheckRun run = check(extract);
    EXPECT_EQ(run.status, 0) << run.report.dump(1);
    EXPECT_EQ(run.report["findings"].size(), 0u) << run.report.dump(1);
}

// Every other way of naming a file of upload: the export keeps it as the
// page wrote it, and the check reports each as a loss, naming the address.
TEST(UploadMedia, EveryReferenceLeftRelativeIsALoss) {
    const std::pair<std::string, std::string> forms[] = {
        {"<embed src=\"../upload/v.swf\">", "../upload/v.swf"},
        {"<object data=\"../upload/v.swf\"><param name=\"movie\" value=\"../upload/v.swf\"></object>",
         "../upload/v.swf"},
        {"<video src=\"../upload/v.mp4\" poster=\"../upload/p.jpg\"></video>", "../upload/v.mp4"},
        {"<audio src=\"../upload/s.mp3\"></audio>", "../upload/s.mp3"},
        {"<video><source src=\"../upload/v.webm\"></video>", "../upload/v.webm"},
        {"<table><tr><td background=\"../upload/f.gif\">x</td></tr></table>", "../upload/f.gif"},
        {"<p style=\"background: url('../upload/f.gif')\">x</p>", "../upload/f.gif"},
        {"<img src='../upload/a.jpg'>", "../upload/a.jpg"},
        {"<img\nsrc=\"../upload/a.jpg\">", "../upload/a.jpg"},
        {"<img src = \"../upload/a.jpg\">", "../upload/a.jpg"},
        {"<IMG SRC=\"../upload/a.jpg\">", "../upload/a.jpg"},
        {"<img src=\"./../upload/a.jpg\">", "./../upload/a.jpg"},
        {"<a href='../upload/a.jpg'>a</a>", "../upload/a.jpg"},
        {"<a\nhref=\"../upload/a.jpg\">a</a>", "../upload/a.jpg"},
        {"<A HREF=\"../upload/a.jpg\">a</A>", "../upload/a.jpg"},
        // A style sheet of the page's own, and "upload" spelt with a
        // reference, which a browser reads before it follows the address.
        {"<style>p { background: url(../upload/f.gif) }</style>", "url(../upload/f.gif)"},
        {"<img src=\"../&#117;pload/a.jpg\">", "../&#117;pload/a.jpg"},
    };
    for (const auto& [form, address] : forms) {
        SCOPED_TRACE(form);
        TempDir dir;
        const std::string extract = extractWith(dir, form);
        ASSERT_EQ(runRozovurar({extract, dir.path() + "/out.xml"}).status, 0);
        // Left as the page wrote it (its line ends as the export writes
        // them): a relative address in WordPress.
        std::string content = contentOf(readFile(dir.path() + "/out.xml"), "Uno");
        for (size_t cr; (cr = content.find("\r\n")) != std::string::npos;) content.erase(cr, 1);
        EXPECT_EQ(content, form);

        const CheckRun run = check(extract);
        EXPECT_EQ(run.status, 1);
        // In the body, the comment's text and its author (which WordPress
        // may further clean: a notice of its own).
        Json findings = Json::array();
        for (const Json& finding : run.report["findings"]) {
            if (finding["kind"] != "wordpress-alters") findings.push_back(finding);
        }
        const bool twoReferences = form.find("poster") != std::string::npos || form.find("<param") != std::string::npos;
        const size_t each = twoReferences ? 2 : 1;
        ASSERT_EQ(findings.size(), 3 * each) << run.report.dump(1);
        for (const Json& finding : findings) {
            EXPECT_EQ(finding["kind"], "upload-link-broken");
            EXPECT_EQ(finding["loss"], true);
            EXPECT_EQ(finding["file"], "a.php.htm");
            EXPECT_EQ(finding["article"], "Uno");
        }
        EXPECT_NE(findings[0]["detail"].get<std::string>().find(address), std::string::npos) << findings[0];
        const std::string text = runRozovurarCheck({extract}).console;
        EXPECT_NE(text.find("Enlaces a upload que no se reescriben (upload-link-broken, p\xc3\xa9rdida)"),
                  std::string::npos)
            << text;
    }
}

}  // namespace
