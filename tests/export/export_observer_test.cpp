// What a watched export tells, and what a run that watches it may ask.
#include "export/export_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_writer.h"
#include "export/post_items.h"
#include "export/wxr_document.h"
#include "parser/parsed_page.h"
#include "platform/extract_files.h"
#include "platform/text_file.h"
#include "test_support.h"

namespace {

// Each value told, in order: "field:escaping:bytes", an html value as the
// join of its pieces once htmlWritten ends it.
struct Values : ExportObserver {
    void valueWritten(Field field, std::string_view written, Escaping escaping) override {
        told.push_back(std::to_string(static_cast<int>(field)) + (escaping == Escaping::cdata ? ":cdata:" : ":text:") +
                       std::string(written));
    }
    void htmlPieceWritten(Field, std::string_view written) override {
        html += written;
        ++pieces;
    }
    void htmlWritten(Field field) override {
        told.push_back(std::to_string(static_cast<int>(field)) + ":html:" + html);
        html.clear();
    }
    void termWritten(TermKind, bool, const std::string& read, std::string_view written,
                     const std::string&) override {
        told.push_back("term:" + read + ":" + std::string(written));
    }
    std::vector<std::string> told;
    std::string html;
    size_t pieces = 0;
};

std::string field(Field f, const char* rest) { return std::to_string(static_cast<int>(f)) + rest; }

// Each value is told as the file holds it, a long body piece by piece, and
// the file is the same byte for byte as when nobody watches.
TEST(WatchedExport, EachValueIsToldAsTheFileHoldsIt) {
    const std::string longText(200000, 'x');
    const ParsedPage parsed(page("<div class=textoarticulo><p>a\r\nb]]>c</p>" + longText + "</div>"));
    const auto write = [&](ExportWriter& out) {
        out.title("T &amp; <i>").text(Field::pubDate, "x<y\r\n").cdata(Field::commentAuthor, "a]]>b");
        writeArticleBody(out, pageTop(parsed));
        Nicenames tags;
        writeItemTags(out, {"sol\xe9]]>"}, tags);
    };
    TempDir dir;
    TextFile file;
    ASSERT_TRUE(file.open(dir.path() + "/watched.xml"));
    Values values;
    {
        ExportWriter out(file, &values);
        write(out);
        out.flush();
    }
    ASSERT_TRUE(file.close());
    const std::string watched = readFile(dir.path() + "/watched.xml");
    EXPECT_TRUE(watched == writtenBy(write));

    const std::string body = "<p>a\r\nb]]]]><![CDATA[>c</p>" + longText;
    const std::vector<std::string> expected = {
        field(Field::title, ":text:T &amp; &amp;lt;i&gt;"),
        field(Field::pubDate, ":text:x&lt;y\r\n"),
        field(Field::commentAuthor, ":cdata:a]]]]><![CDATA[>b"),
        field(Field::body, ":html:") + body,
        "term:sol\xe9]]>:sol\xc3\xa9]]]]><![CDATA[>",
    };
    ASSERT_EQ(values.told.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(values.told[i] == expected[i]) << values.told[i].substr(0, 80) << "\n" << expected[i].substr(0, 80);
    }
    EXPECT_GT(values.pieces, 2u);
    EXPECT_NE(watched.find("<![CDATA[" + body + "]]>"), std::string::npos);
}

// The last value stays where lastValue() shows it until the next write,
// also once the writer holds more than it hands over at a time.
TEST(WatchedExport, TheLastValueOutlivesAFullBuffer) {
    for (const size_t before : {size_t{0}, size_t{65530}, size_t{65536}, size_t{70000}}) {
        EXPECT_EQ(writtenBy([&](ExportWriter& out) {
                      out.fixed(std::string(before, 'f')).cdata("v]]>\nw");
                      EXPECT_EQ(out.lastValue(), "v]]]]><![CDATA[>\r\nw") << before;
                      out.fixed("<").text("a&b");
                      EXPECT_EQ(out.lastValue(), "a&amp;b") << before;
                      out.fixed(">");
                  }),
                  std::string(before, 'f') + "<![CDATA[v]]]]><![CDATA[>\r\nw]]><a&amp;b>");
    }
}

// Items told in order, a failed one as failed only in a run that goes on.
struct Items : ExportObserver {
    void itemStarting(const Post& post, const LinkedFile&, size_t) override {
        told.push_back("start " + post.article->title);
    }
    void articleTextDropped(std::string_view dropped) override { told.push_back("dropped " + std::string(dropped)); }
    void itemFailed(FailureKind kind) override { told.push_back("failed " + std::to_string(static_cast<int>(kind))); }
    void itemEnded() override { told.push_back("end"); }
    std::vector<std::string> told;
};

// A run that goes on after a failed item is told it and writes the next; a
// run that does not stops there. Text after a page's zero byte is read
// only when asked for.
TEST(WatchedExport, ARunAsksWhatItWants) {
    TempDir dir;
    dir.write("a.htm", page("<div class=textoarticulo>cuerpo</div>") + std::string(1, '\0') + "perdido");
    dir.write("z.htm", page("<div class=textoarticulo>cuerpo</div>"));
    const ArticleList list = {Article{"A", "a.htm", "C", {}, PostDate{1, 2, 2008, 3, 4}},
                              Article{"B", "falta.htm", "C", {}, PostDate{1, 2, 2008, 3, 4}},
                              Article{"Z", "z.htm", "D", {}, PostDate{1, 2, 2009, 3, 4}}};
    ExtractFiles files = extractFiles(GivenPath{dir.path()});
    const ExportPlan plan = planExport(list, files);
    const std::string failed = "failed " + std::to_string(static_cast<int>(FailureKind::fileNotFound));
    struct Case {
        bool textAfterZero, goOn;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {false, false, {"start A", "end", "start B"}},
        {true, false, {"start A", "dropped perdido", "end", "start B"}},
        {false, true, {"start A", "end", "start B", failed, "end", "start Z", "end"}},
    };
    for (const Case& c : cases) {
        Items items;
        ExportWriter out(items);
        ExportRunOptions run;
        run.textAfterZero = c.textAfterZero;
        run.goOnAfterFailedItem = c.goOn;
        try {
            writeExport(out, list, plan, run);
            EXPECT_TRUE(c.goOn);
        } catch (const Failure& failure) {
            EXPECT_FALSE(c.goOn);
            EXPECT_EQ(failure.kind, FailureKind::fileNotFound);
        }
        EXPECT_EQ(items.told, c.told) << c.textAfterZero << c.goOn;
    }
}

}  // namespace
