// Phase two and whole runs on small fixture extracts.
#include "export/save.h"

#include <gtest/gtest.h>

#include <vector>

#include "export/post_items.h"
#include "extract/category_scan.h"
#include "test_support.h"
#include "words/messages.h"

namespace {

const std::string header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<rss version=\"2.0\"\r\n"
    "\txmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\r\n"
    "\txmlns:wfw=\"http://wellformedweb.org/CommentAPI/\"\r\n"
    "\txmlns:dc=\"http://purl.org/dc/elements/1.1/\"\r\n"
    "\txmlns:wp=\"http://wordpress.org/export/1.0/\"\r\n"
    "\txmlns:excerpt=\"http://wordpress.org/export/1.0/excerpt/\"\r\n"
    ">\r\n"
    "<channel>\r\n"
    "\t<title>Titulo del blog</title>\r\n"
    "\t<link>http://blog.example.com</link>\r\n"
    "\t<description>Descripcion del blog</description>\r\n"
    "\t<pubDate>Thu, 10 Jul 2008 08:00:00 +0000</pubDate>\r\n"
    "\t<generator>http://wordpress.org/?v=2.6</generator>\r\n"
    "\t<language>es</language>\r\n"
    "\t<wp:wxr_version>1.0</wp:wxr_version>\r\n"
    "\t<wp:base_site_url>http://blog.example.com</wp:base_site_url>\r\n"
    "\t<wp:base_blog_url>http://blog.example.com</wp:base_blog_url>\r\n";

const std::string closing = "</channel>\r\n</rss>\r\n";

Article record(const std::string& link, const std::string& title, const std::string& category,
               PostDate date = PostDate{1, 2, 2008, 3, 4}) {
    return Article{title, link, category, {}, date};
}

std::string save(const TempDir& dir, const ArticleList& list) {
    ExtractFiles files = extractFiles(GivenPath{dir.path()});
    saveArticles(list, {}, files, dir.path() + "/out.xml");
    return readFile(dir.path() + "/out.xml");
}

TEST(SaveArticles, EmptyListIsHeaderAndClosingLines) {
    TempDir dir;
    dir.write("out.xml", "old content that must go away, longer than nothing");
    EXPECT_EQ(save(dir, {}), header + closing);
}

// The category list's blocks as "[name:nicename]", in order; the name is
// what follows "<wp:cat_name>" and `open`, up to `close`.
std::string categoryBlocks(const std::string& file, const std::string& open, const std::string& close) {
    const std::string nicename = "<wp:category_nicename>", name = "<wp:cat_name>" + open;
    std::string blocks;
    for (size_t at = file.find(nicename); at != std::string::npos; at = file.find(nicename, at + 1)) {
        const size_t start = at + nicename.size(), end = file.find("<", start);
        const size_t named = file.find(name, end) + name.size();
        blocks += "[" + file.substr(named, file.find(close, named) - named) + ":" + file.substr(start, end - start) + "]";
    }
    return blocks;
}

TEST(CategoryList, SortedByUnsignedBytesOncePerNameEachWithItsOwnNicename) {
    TempDir dir;
    dir.write("a.htm", "");
    ArticleList list;
    for (const char* name : {"arte", "Zoo", "A\xf1o", "", "Axo", "arte", "Viajes", "viajes", "x ", "x!"}) {
        list.push_back(record("a.htm", "T", name));
    }
    const std::string file = save(dir, list);
    EXPECT_EQ(categoryBlocks(file, "<![CDATA[", "]]>"), "[:][Axo:axo][A\xc3\xb1o:axo-2][Viajes:viajes][Zoo:zoo][arte:arte][viajes:viajes][x :xx][x!:xx-2]");
    EXPECT_NE(file.find("\t<wp:category>\r\n\t\t<wp:category_nicename></wp:category_nicename>\r\n"
                        "\t\t<wp:category_parent></wp:category_parent>\r\n"
                        "\t\t<wp:cat_name><![CDATA[]]></wp:cat_name>\r\n\t</wp:category>\r\n"),
              std::string::npos);
    // Every item names its category with the list's nicename.
    EXPECT_NE(file.find("<category domain=\"category\" nicename=\"axo-2\"><![CDATA[A\xc3\xb1o]]>"), std::string::npos);
    EXPECT_NE(file.find("<category domain=\"category\" nicename=\"xx-2\"><![CDATA[x!]]>"), std::string::npos);
    EXPECT_NE(file.find("<category domain=\"category\" nicename=\"viajes\"><![CDATA[viajes]]>"), std::string::npos);
}

// Names kept in UTF-8 are ordered by their UTF-8 bytes among the others'
// Windows-1252 bytes, written as they stand, one "x" a character; their
// line ends and "]]>" take the same step as any value's.
TEST(CategoryList, NamesKeptInUtf8AmongWindows1252Names) {
    TempDir dir;
    dir.write("a.htm", "");
    ArticleList list;
    for (const char* name : {"\xd1u", "\xc3\x91\xe2\x98\x95", "Caf\xe9", "Caf\xc3\xa9 \xe2\x98\x95", "\xe2\x98\x95]]>\r\n\x01x"}) {
        list.push_back(record("a.htm", "T", name));
    }
    const std::string file = save(dir, list);
    EXPECT_EQ(categoryBlocks(file, "", "</wp:cat_name>"),
              "[<![CDATA[Caf\xc3\xa9 \xe2\x98\x95]]>:cafxxx]"  // 0xC3 ...
              "[<![CDATA[Caf\xc3\xa9]]>:cafx]"                  // before 0xE9
              "[<![CDATA[\xc3\x91\xe2\x98\x95]]>:xx]"            // 0xC3 ...
              "[<![CDATA[\xc3\x91u]]>:xu]"                      // before 0xD1
              "[<![CDATA[\xe2\x98\x95]]]]><![CDATA[>\r\nx]]>:xxxxxxxx]");
}

// The tag names of an item's tag lines, in order.
std::vector<std::string> tagsOf(const std::string& item) {
    std::vector<std::string> names;
    const std::string open = "\t<category domain=\"tag\"><![CDATA[";
    for (size_t at = item.find(open); at != std::string::npos; at = item.find(open, at + 1)) {
        const size_t start = at + open.size();
        names.push_back(item.substr(start, item.find("]]>", start) - start));
    }
    return names;
}

// Records that find one page are one post, whatever title, date or
// spelling of the link they have: WordPress would keep one of their items
// and drop the others' categories.
TEST(SaveArticles, RecordsOfOnePageAreOnePost) {
    TempDir dir;
    dir.write("a.htm", page("<div class=textoarticulo>cuerpo</div>"));
    dir.write("b.htm", page(""));
    ArticleList list = {
        record("a.htm", "A", "Uno"),
        record("b.htm", "B", "Uno"),
        record("a.htm", "A", "Dos"),
        record("a.htm", "Otro titulo", "Dos"),
        record("a.htm", "A", "Tres"),
        record("A.HTM", "A", "Uno"),
        record("a.htm#comentarios", "A", "Tres", PostDate{1, 2, 2008, 3, 5}),
    };
    list[0].tags = {"x", "", "y", "x"};
    list[1].tags = {"t1"};
    list[2].tags = {"y", "z"};
    list[3].tags = {" ", "w", "x"};
    list[5].tags = {"z", "v"};
    std::string file = save(dir, list);
    EXPECT_EQ(count(file, "<item>"), 2u);
    size_t first = file.find("<item>"), second = file.find("<item>", first + 1);
    std::string item = file.substr(first, second - first);
    EXPECT_NE(item.find("<title>A</title>"), std::string::npos);
    EXPECT_NE(item.find("<wp:post_date>2008-02-01 03:04:00</wp:post_date>"), std::string::npos) << item;
    EXPECT_NE(item.find("\t<category><![CDATA[Uno]]></category>\r\n"
                        "\t<category domain=\"category\" nicename=\"uno\"><![CDATA[Uno]]></category>\r\n"
                        "\t<category><![CDATA[Dos]]></category>\r\n"
                        "\t<category domain=\"category\" nicename=\"dos\"><![CDATA[Dos]]></category>\r\n"
                        "\t<category><![CDATA[Tres]]></category>\r\n"
                        "\t<category domain=\"category\" nicename=\"tres\"><![CDATA[Tres]]></category>\r\n"
                        "\t<category domain=\"tag\">"),
              std::string::npos)
        << item;
    // The first record's tags as they are, then the new pieces of the others.
    EXPECT_EQ(tagsOf(item), (std::vector<std::string>{"x", "y", "x", "z", "w", "v"}));
    EXPECT_NE(item.find("<wp:post_id>1</wp:post_id>"), std::string::npos);
    EXPECT_EQ(file.find("<title>Otro titulo</title>"), std::string::npos);
    const std::string other = file.substr(second);
    EXPECT_NE(other.find("<title>B</title>"), std::string::npos);
    EXPECT_EQ(tagsOf(other), (std::vector<std::string>{"t1"}));
}

// A page found missing half-way through puts nothing in place: the earlier
// export stays as it was, and nothing else is left beside it.
TEST(SaveArticles, MissingPageLeavesTheEarlierExportAsItWas) {
    TempDir dir;
    dir.write("a.htm", page("<div class=textoarticulo>" + std::string(200000, 'x') + "</div>"));
    dir.write("out.xml", "earlier export");
    ArticleList list = {record("a.htm", "A", "C"), record("falta.htm", "B", "C"), record("a.htm", "Z", "C")};
    list[1].tags = {"etiqueta"};
    try {
        save(dir, list);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(messageFor(failure.kind), "Fichero no encontrado");
    }
    EXPECT_EQ(readFile(dir.path() + "/out.xml"), "earlier export");
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"a.htm", "out.xml"}));
}

// On the machine's /dev/full: behind the DeviceNodes fixture.
TEST(SystemDevices, SaveArticlesReportsWriteFailures) {
    TempDir dir;
    dir.write("a.htm", page("<div class=textoarticulo>" + std::string(200000, 'x') + "</div>"));
    ExtractFiles files = extractFiles(GivenPath{dir.path()});
    try {
        saveArticles({record("a.htm", "A", "C")}, {}, files, "/dev/full");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(messageFor(failure.kind), "No se puede escribir el fichero de salida.");
    }
    // A small file fails only when it is flushed at the end.
    EXPECT_THROW(saveArticles({}, {}, files, "/dev/full"), Failure);
}

TEST(WholeRun, SampleExtractGivesWellFormedUtf8WithCrLfLines) {
    TempDir dir;
    const std::string out = dir.path() + "/blog.xml";
    CommandResult result = runRozovurar({std::string(ROZOVURAR_SOURCE_DIR) + "/examples/blog", out});
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(result.console, "Categorizando articulos....... OK\nGuardando articulos... OK\n");
    std::string file = readFile(out);
    EXPECT_EQ(count(file, "\n"), count(file, "\r\n"));
    EXPECT_EQ(count(file, "\r"), count(file, "\r\n"));
    EXPECT_EQ(std::system(("xmllint --noout '" + out + "'").c_str()), 0);
    EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 '" + out + "' > /dev/null").c_str()), 0);
    size_t items = count(file, "<item>");
    EXPECT_EQ(items, 12u);
    for (size_t n = 1; n <= items; ++n) {
        EXPECT_EQ(count(file, "<wp:post_id>" + std::to_string(n) + "</wp:post_id>"), 1u);
    }
}

// A progress display watches the export as it is written: it is told the
// number of items, then each as it starts, and the file is the same byte
// for byte.
TEST(SaveArticles, AnObserverIsToldEachItemAndChangesNoByte) {
    struct Items : ExportObserver {
        void itemsPlanned(size_t posts) override { planned.push_back(posts); }
        void itemStarting(const Post&, const LinkedFile&, size_t index) override { started.push_back(index); }
        std::vector<size_t> planned, started;
    };
    ExtractFiles sample = extractFiles(GivenPath{std::string(ROZOVURAR_SOURCE_DIR) + "/examples/blog"});
    ArticleList list;
    struct : CategoryScanObserver {
    } quiet;
    const std::vector<FileIdentity> categoryPages = scanCategoryPages(list, sample, quiet);
    TempDir dir;
    saveArticles(list, categoryPages, sample, dir.path() + "/plain.xml");
    Items items;
    saveArticles(list, categoryPages, sample, dir.path() + "/watched.xml", &items);

    EXPECT_TRUE(readFile(dir.path() + "/watched.xml") == readFile(dir.path() + "/plain.xml"));
    const size_t posts = planExport(list, sample).posts.size();
    EXPECT_EQ(items.planned, std::vector<size_t>{posts});
    ASSERT_EQ(items.started.size(), posts);
    for (size_t i = 0; i < posts; ++i) EXPECT_EQ(items.started[i], i);
}

}  // namespace
