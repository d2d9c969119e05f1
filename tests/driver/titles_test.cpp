// Titles that read as text on the category page reach WordPress as that
// text: through the converter and the check, on the real binaries.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "test_support.h"

namespace {

std::string block(const std::string& page, const std::string& title, const std::string& date) {
    return articleBlock("../" + page, title,
                        "<p class=\"tags\"><a href=\"#\">sol</a></p>" + dated("Lunes, 5 de Marzo de 2007 " + date));
}

// What stands between `open` and `close` each time, in file order.
std::vector<std::string> valuesOf(const std::string& file, const std::string& open, const std::string& close) {
    std::vector<std::string> values;
    for (size_t at = file.find(open); at != std::string::npos; at = file.find(open, at)) {
        at += open.size();
        values.push_back(file.substr(at, file.find(close, at) - at));
    }
    return values;
}

TEST(Titles, ReferencesAndMarkupArriveAsTheTextThePageShows) {
    TempDir dir;
    const std::string extract = dir.makeDirectory("blog");
    dir.write("blog/temas/Rarezas.php.htm",
              page(block("a.php.htm", "&lt;script&gt;alert(1)&lt;/script&gt;", "10:00") +
                   block("b.php.htm", "&#60;i&#62;cursiva&#60;/i&#62; y &#x3C;b&#x3E;", "10:01") +
                   block("c.php.htm", "El car&aacute;cter &amp;nbsp; y AT&amp;amp;T", "10:02") +
                   block("d.php.htm", "Hola <xmp><img src=x onerror=alert(1)></xmp>", "10:03") +
                   block("e.php.htm", "Hola<br>mundo", "10:04") +
                   // One title to the database's collation: merged.
                   block("f.php.htm", "HOLA<BR />MUNDO", "10:04") +
                   // Both would reach WordPress as "<b>x"; now stored apart.
                   block("g.php.htm", "&lt;b&gt;x", "10:05") + block("h.php.htm", "&#60;b&#62;x", "10:05")));
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        dir.write("blog/" + std::string(name) + ".php.htm", body(std::string("Texto de ") + name));
    }
    const std::string out = dir.path() + "/out.xml";

    const CommandResult result = runRozovurar({extract, out});
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(std::system(("xmllint --noout '" + out + "'").c_str()), 0);
    const std::string file = readFile(out);

    // Each item's title line, what WordPress receives from it, its post name.
    struct Expected { std::string line, stored, postName; };
    const Expected items[] = {
        {"&amp;lt;script&amp;gt;alert(1)&amp;lt;/script&amp;gt;", "&lt;script&gt;alert(1)&lt;/script&gt;",
         "xltxscriptxgtxalertxxxxltxxscriptxgtx"},
        {"&amp;#60;i&amp;#62;cursiva&amp;#60;/i&amp;#62; y &amp;#x3C;b&amp;#x3E;",
         "&#60;i&#62;cursiva&#60;/i&#62; y &#x3C;b&#x3E;", "xxxxxixxxxxcursivaxxxxxxixxxxxxyxxxxxcxbxxxxex"},
        {"El car&amp;aacute;cter &amp;amp;nbsp; y AT&amp;amp;amp;T", "El car&aacute;cter &amp;nbsp; y AT&amp;amp;T",
         "elxcarxaacutexcterxxampxnbspxxyxatxampxampxt"},
        {"Hola &amp;lt;img src=x onerror=alert(1)&gt;", "Hola &lt;img src=x onerror=alert(1)>",
         "holaxximgxsrcxxxonerrorxalertxxxx"},
        {"Hola mundo", "Hola mundo", "holaxmundo"},
        {"HOLA MUNDO", "HOLA MUNDO", "holaxmundo"},
        {"&amp;lt;b&amp;gt;x", "&lt;b&gt;x", "xltxbxgtxx"},
        {"&amp;#60;b&amp;#62;x", "&#60;b&#62;x", "xxxxxbxxxxxx"},
    };
    const std::vector<std::string> lines = valuesOf(file, "\t<title>", "</title>");
    const std::vector<std::string> postNames = valuesOf(file, "<wp:post_name>", "</wp:post_name>");
    ASSERT_EQ(lines.size(), std::size(items) + 1) << file;  // the blog's own title first
    ASSERT_EQ(postNames.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        EXPECT_EQ(lines[i + 1], items[i].line) << i;
        EXPECT_EQ(readBackXmlText(lines[i + 1]), items[i].stored) << i;
        EXPECT_EQ(postNames[i], items[i].postName) << i;
    }

    // The check hears the same titles: nothing arrives as markup, and only
    // the two titles the database takes for one are merged.
    const CommandResult check = runRozovurarCheck({"--json", extract});
    EXPECT_EQ(check.status, 1) << check.console;
    const nlohmann::json report = nlohmann::json::parse(check.console);
    ASSERT_EQ(report["findings"].size(), 1u) << report.dump(1);
    EXPECT_EQ(report["findings"][0]["kind"], "wordpress-merges");
    EXPECT_EQ(report["findings"][0]["file"], "f.php.htm");
    EXPECT_EQ(report["findings"][0]["article"], "HOLA MUNDO");
}

}  // namespace
