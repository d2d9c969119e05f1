#include "export/output_step.h"

#include <gtest/gtest.h>

#include <random>

#include "export/export_writer.h"
#include "test_support.h"
#include "text/entities.h"

namespace {

TEST(ExportValue, Windows1252BecomesUtf8AndForbiddenBytesGo) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xe1\xd1\xbf", "\xc3\xa1\xc3\x91\xc2\xbf"},
        {"\x80\x93\x94\x99", "\xe2\x82\xac\xe2\x80\x9c\xe2\x80\x9d\xe2\x84\xa2"},
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {std::string("a\0\x01\x08\x0b\x0c\x0e\x1f\tb", 11), "a\tb"},
        {"uno\r\ndos\rtres\nfin\r", "uno\ndos\ntres\nfin\n"},
        {"\r\r\n", "\n\n"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(cdataValue(value), expected) << value;
        EXPECT_EQ(xmlText(value), expected) << value;
    }
}

TEST(ExportValue, CdataSectionsCannotBeClosedByAValue) {
    const std::pair<std::string, std::string> cases[] = {
        {"a]]>b", "a]]]]><![CDATA[>b"},
        {"]]>]]>", "]]]]><![CDATA[>]]]]><![CDATA[>"},
        {"]]]>", "]]]]]><![CDATA[>"},
        {"<b>&</b> ]] >", "<b>&</b> ]] >"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(cdataValue(value), expected) << value;
}

TEST(ExportValue, OutsideCdataMarkupIsEscapedButReferencesStay) {
    const std::pair<std::string, std::string> cases[] = {
        {"a<b>c", "a&lt;b&gt;c"},
        {"T&iacute;tulo", "T&amp;iacute;tulo"},
        {"x & y", "x &amp; y"},
        {"&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;"},
        {"&#233;&#xe9;&#x10FFFF;", "&#233;&#xe9;&#x10FFFF;"},
        {"&#0;&#x1;&#xD800;&#xFFFE;&#x110000;", "&amp;#0;&amp;#x1;&amp;#xD800;&amp;#xFFFE;&amp;#x110000;"},
        {"&#X41;&#;&#x;&#12", "&amp;#X41;&amp;#;&amp;#x;&amp;#12"},
        {"&amp", "&amp;amp"},
        {"http://x.example/?a=1&b=2", "http://x.example/?a=1&amp;b=2"},
        {"\xe9<", "\xc3\xa9&lt;"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(xmlText(value), expected) << value;
}

// Bodies reach the output step node by node: however a value is cut, the
// pieces must come out as the whole value would, also where a cut falls
// inside "]]>" or between CR and LF, and across the writer's inner chunks.
TEST(CdataValueWriter, PiecesComeOutAsTheWholeValue) {
    const std::string alphabet("]]]]>\r\n\x01\xe1\xf1\x80\x9d\xa1\xbf" "a <&", 18);
    std::mt19937 random(2009);
    for (int round = 0; round < 400; ++round) {
        const size_t length = round < 300 ? random() % 40 : round < 380 ? 500 + random() % 1200 : 20000 + random() % 20000;
        std::string value;
        // Odd rounds are mostly plain text, with long runs between the
        // bytes that need work.
        for (size_t i = 0; i < length; ++i) {
            value += round % 2 && random() % 12 ? 'x' : alphabet[random() % alphabet.size()];
        }
        for (Entities entities : {Entities::asTheyAre, Entities::encoded}) {
            std::string whole;
            CdataValueWriter(whole, Entities::asTheyAre)
                .append(entities == Entities::encoded ? encodeEntities(value) : value);
            std::string out = "<![CDATA[]]";  // what stands before the value is not part of it
            // Every other round the writer hands its output over as it grows.
            std::string spilled;
            CdataValueWriter::Spill spill;
            if (round % 4 >= 2) {
                spill = [&spilled](std::string& written) {
                    spilled += written;
                    written.clear();
                };
            }
            CdataValueWriter writer(out, entities, spill);
            for (size_t at = 0; at < value.size();) {
                size_t size = std::min<size_t>(random() % (random() % 2 ? 4 : 700), value.size() - at);
                writer.append(std::string_view(value).substr(at, size));
                at += size;
            }
            ASSERT_EQ(spilled + out, "<![CDATA[]]" + whole)
                << "round " << round << " entities " << (entities == Entities::encoded);
        }
    }
}

// Rebuilt HTML comes in page stretches: a whole body may be one piece, and
// it must still reach the file a few dozen kilobytes at a time.
TEST(CdataValueWriter, OnePieceIsSpilledAsItIsWritten) {
    const std::string body(4 << 20, '\xe9');  // each byte becomes "&eacute;"
    std::string out;
    size_t largest = 0, total = 0;
    CdataValueWriter writer(out, Entities::encoded, [&](std::string& written) {
        largest = std::max(largest, written.size());
        total += written.size();
        written.clear();
    });
    writer.append(body);
    EXPECT_EQ(total + out.size(), body.size() * 8);
    EXPECT_LT(largest, size_t{1} << 17);
}

// Each kind of value takes its own escaping, and the whole file its line
// ends; a CDATA value writes its own section.
TEST(ExportWriter, EachValueIsEscapedAsItsKindSays) {
    EXPECT_EQ(writtenBy([](ExportWriter& out) {
                  out.fixed("<a nicename=\"").text("x<y\r\n\xe9").fixed("\">").cdata("x<y]]>\n").fixed("</a>\n<n>");
                  out.number(-12).fixed("</n>%\n").cdata("");
              }),
              "<a nicename=\"x&lt;y\r\n\xc3\xa9\"><![CDATA[x<y]]]]><![CDATA[>\r\n]]></a>\r\n<n>-12</n>%\r\n<![CDATA[]]>");
}

// What the writer still holds when it goes reaches the file; a value longer
// than the writer's buffer reaches the file whole and in order.
TEST(ExportWriter, WrittenBytesReachTheFile) {
    TempDir dir;
    const std::string large(300000, 'x');
    TextFile file;
    ASSERT_TRUE(file.open(dir.path() + "/out.xml"));
    {
        ExportWriter out(file);
        out.fixed("<a>\n").cdata(large).fixed("</a>\n");
    }
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(dir.path() + "/out.xml"), "<a>\r\n<![CDATA[" + large + "]]></a>\r\n");
}

}  // namespace
