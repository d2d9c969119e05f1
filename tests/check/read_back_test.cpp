// What the check reads back of the body and comments it is told piece by
// piece, against a reading of the whole value.
#include "check/read_back.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/output_step.h"

namespace {

std::string writtenInCdata(const std::string& value) {
    std::string written;
    CdataValueWriter(written, Entities::asTheyAre).append(value);
    return written;
}

// Values whose line ends and "]]>" splits may fall across two pieces.
const std::vector<std::string> values = {
    "",
    "0",
    "a\r\nb\rc\nd",
    "]]>",
    "x]]]>y]]>>z",
    "]]]]>",
    "caf\xe9 \x81\x9d",
    std::string(70, ']') + ">" + std::string(40, '\r'),
};

// Every value cut at every place, and in three pieces: the size read back
// is that of the whole value read back, and a short value is held whole.
TEST(HtmlReadBack, AValueReadsBackTheSameHoweverItIsCut) {
    for (const bool keepWhole : {false, true}) {
        HtmlReadBack html(keepWhole);
        for (const std::string& value : values) {
            const std::string written = writtenInCdata(value);
            const std::string whole = readBackCdata(written);
            for (size_t cut = 0; cut <= written.size(); ++cut) {
                for (size_t second = cut; second <= written.size(); second += 3) {
                    html.add(std::string_view(written).substr(0, cut));
                    html.add(std::string_view(written).substr(cut, second - cut));
                    html.add(std::string_view(written).substr(second));
                    html.end();
                    EXPECT_EQ(html.size(), whole.size()) << written << " cut at " << cut << ", " << second;
                    EXPECT_EQ(html.value(), keepWhole || whole.size() <= 64 ? whole : "")
                        << written << " cut at " << cut << ", " << second;
                }
            }
        }
    }
}

// A long value is held only when whole values are kept; and what ends one
// value is no part of the next: "]]" then ">" is no split.
TEST(HtmlReadBack, EachValueStandsAlone) {
    const std::string body(5000, 'b');
    for (const bool keepWhole : {false, true}) {
        HtmlReadBack html(keepWhole);
        html.add(std::string_view(body).substr(0, 3000));
        html.add(std::string_view(body).substr(3000));
        html.end();
        EXPECT_EQ(html.size(), body.size());
        EXPECT_EQ(html.value(), keepWhole ? body : "");

        html.add("a]]");
        html.end();
        EXPECT_EQ(html.value(), "a]]");
        html.add(">");
        html.end();
        EXPECT_EQ(html.size(), 1u);
        EXPECT_EQ(html.value(), ">");
        html.end();
        EXPECT_EQ(html.size(), 0u);
        EXPECT_EQ(html.value(), "");
    }
}

TEST(ReadBack, EachEscapingIsReadItsOwnWay) {
    EXPECT_EQ(readBack("a&amp;b&lt;c&#233;\r\nd", Escaping::xmlText), "a&b<c\xc3\xa9\nd");
    EXPECT_EQ(readBack("a&amp;b]]]]><![CDATA[>\r\nd", Escaping::cdata), "a&amp;b]]>\nd");
}

}  // namespace
