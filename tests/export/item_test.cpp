/*
 * Checks the item-level output of the export. That covers formatPubDate's local-time string,
 * formatPostDate's padding, writeItemHead's title, pubDate, creator and category lines,
 * writeItemTags and writePostFields. The pubDate cases hold a TimeZone per case, and the expected
 * strings differ between zones. A randomised test compares formatPubDate with mktime applied to
 * the raw fields across several zones. A Nicenames object carries slugs across calls, so sharing
 * one between items shows how clashing slugs get numbered.
 */
#include "export/post_dates.h"
#include "export/wxr_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

#include "test_support.h"

namespace {

// The pubDate is a weekday-first string ending in a newline. Dates before 1970-01-01 00:00 come
// out empty, as do dates from 3001-01-01 08:00 in UTC on, or ones the carry cannot place. In
// Madrid a July 08:00 comes out as 09:00 while a January one stays, because the fields are taken
// as standard time.
TEST(PubDate, NormalisedInTheLocalZone) {
    struct Case { const char* zone; PostDate date; std::string pubDate; };
    const Case cases[] = {
        {"UTC", {10, 7, 2008, 8, 0}, "Thu Jul 10 08:00:00 2008\n"},
        {"UTC", {5, 7, 2008, 9, 7}, "Sat Jul 05 09:07:00 2008\n"},
        {"UTC", {31, 6, 2008, 8, 0}, "Tue Jul 01 08:00:00 2008\n"},
        {"UTC", {10, 7, 2008, 8, 60}, "Thu Jul 10 09:00:00 2008\n"},
        {"UTC", {1, 1, 1970, 0, 0}, "Thu Jan 01 00:00:00 1970\n"},
        {"UTC", {1, 1, 3001, 7, 59}, "Thu Jan 01 07:59:00 3001\n"},
        {"UTC", {1, 1, 3001, 8, 0}, ""},
        {"UTC", {15, 6, 1968, 12, 0}, ""},
        {"UTC", {0, 0, 0, 0, 0}, ""},
        {"UTC", {1, INT32_MIN, 2008, 0, 0}, ""},
        {"UTC", {1, 1, INT32_MIN, 0, 0}, ""},
        {"Europe/Madrid", {10, 7, 2008, 8, 0}, "Thu Jul 10 09:00:00 2008\n"},
        {"Europe/Madrid", {10, 1, 2008, 8, 0}, "Thu Jan 10 08:00:00 2008\n"},
    };
    for (const Case& c : cases) {
        // The zone applies only while this object lives, for this one case.
        TimeZone zone(c.zone);
        EXPECT_EQ(formatPubDate(c.date), c.pubDate) << c.zone << " " << c.date.year;
    }
}

// The fields are carried by our own arithmetic before the system sees
// them (Windows has no mktime to do it): whatever the zone, the pubDate must
// be what mktime makes of the fields as read.
std::string mktimeOfFieldsAsRead(const PostDate& date) {
    // Builds the tm straight from the fields, with no carrying, and leaves normalising to mktime.
    std::tm calendar{};
    calendar.tm_min = date.minute;
    calendar.tm_hour = date.hour;
    calendar.tm_mday = date.day;
    calendar.tm_mon = date.month - 1;
    calendar.tm_year = date.year - 1900;
    // tm_isdst = 0 makes mktime read the fields as standard time, matching the Madrid cases where
    // summer dates gain an hour.
    calendar.tm_isdst = 0;
    // mktime also rewrites `calendar` in place with the carried fields, which strftime then
    // prints.
    const std::time_t seconds = std::mktime(&calendar);
    // -1 is mktime's failure value. Negative times and those past this bound give "" because
    // formatPubDate's window ends there, as the 3001 cases show.
    if (seconds == -1 || seconds < 0 || seconds > 32535244799LL) return "";
    char text[64];
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &calendar);
    return text;
}

// The fixed seed makes every run draw the same dates. Each zone gets 3000 dates, and formatPubDate
// must match mktime on every one.
TEST(PubDate, CarriedFieldsGiveWhatMktimeGivesInEveryZone) {
    const char* const zones[] = {"UTC", "Europe/Madrid", "America/New_York", "Australia/Lord_Howe",
                                 "Europe/Dublin", "America/Sao_Paulo", "Pacific/Apia", "Asia/Kolkata"};
    std::mt19937 random(2026);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const char* name : zones) {
        TimeZone zone(name);
        for (int i = 0; i < 3000; ++i) {
            // Mostly near real dates, some far out, the window's edges too.
            PostDate date{pick(-40, 70), pick(-15, 27), pick(1965, 3003), pick(-30, 50), pick(-100, 160)};
            // One in ten draws sits at the 1970 start of the window.
            if (i % 10 == 0) date = {pick(1, 28), pick(1, 12), pick(1969, 1970), pick(0, 23), pick(0, 59)};
            // This draw sits at the 3001 end of the window.
            if (i % 10 == 1) date = {pick(1, 2), 1, 3001, pick(0, 23), pick(0, 59)};
            // Day and minute counts this large test carries that span many months and years.
            if (i % 10 == 2) date = {pick(-100000, 100000), pick(-1000, 1000), pick(1900, 2100), 0, pick(-99999, 99999)};
            // These two bands pick late-month days in March–April and September–November at early
            // hours, near where several of these zones change clocks.
            if (i % 10 == 3) date = {pick(20, 31), pick(3, 4), pick(1970, 2030), pick(0, 3), pick(0, 59)};
            if (i % 10 == 4) date = {pick(20, 31), pick(9, 11), pick(1970, 2030), pick(0, 3), pick(0, 59)};
            EXPECT_EQ(formatPubDate(date), mktimeOfFieldsAsRead(date))
                << name << " " << date.day << "/" << date.month << "/" << date.year << " " << date.hour << ":"
                << date.minute;
        }
    }
}

TEST(PostDateForm, ZeroPaddedFields) {
    // Each field is zero-padded to its width, and seconds are always ":00".
    EXPECT_EQ(formatPostDate(5, 7, 2008, 9, 7), "2008-07-05 09:07:00");
    EXPECT_EQ(formatPostDate(0, 0, 0, 0, 0), "0000-00-00 00:00:00");
}

// The title is converted: bytes outside ASCII become entity references, whose "&" is then escaped
// again, while "<", ">" and "&" are escaped once. Categories stay as read, converted to UTF-8,
// inside CDATA. Each category takes a plain line and a line with domain and nicename. The nicename
// is lower case, with each character that is not a letter or digit turned into x. The pubDate's
// own newline is written as CRLF before its closing tag.
TEST(ItemHead, TitleConvertedCategoriesRawAndTwoLinesPerCategory) {
    TimeZone zone("UTC");
    std::string head = writtenBy([](ExportWriter& out) {
        Nicenames categories;
        writeItemHead(out, "T\xedtulo <1> & m\xe1s", PostDate{10, 7, 2008, 8, 0}, {"Cine y M\xfasica", "Viajes"},
                      categories);
    });
    EXPECT_EQ(head,
              "<item>\r\n"
              "\t<title>T&amp;iacute;tulo &lt;1&gt; &amp; m&amp;aacute;s</title>\r\n"
              "\t<link></link>\r\n"
              "\t<pubDate>Thu Jul 10 08:00:00 2008\r\n</pubDate>\r\n"
              "\t<dc:creator><![CDATA[admin]]></dc:creator>\r\n"
              "\t<category><![CDATA[Cine y M\xc3\xbasica]]></category>\r\n"
              "\t<category domain=\"category\" nicename=\"cinexyxmxsica\"><![CDATA[Cine y M\xc3\xbasica]]></category>\r\n"
              "\t<category><![CDATA[Viajes]]></category>\r\n"
              "\t<category domain=\"category\" nicename=\"viajes\"><![CDATA[Viajes]]></category>\r\n");
    // An empty PostDate gives an empty pubDate element, not an error.
    std::string undated = writtenBy([](ExportWriter& out) {
        Nicenames categories;
        writeItemHead(out, "t", PostDate{}, {"c"}, categories);
    });
    EXPECT_NE(undated.find("\t<pubDate></pubDate>\r\n"), std::string::npos);
}

// The item's title line for a title as read, and what an XML reader hands
// WordPress from it, which WordPress stores as HTML and shows as such.
std::pair<std::string, std::string> titleLine(const std::string& title) {
    const std::string head = writtenBy([&](ExportWriter& out) {
        Nicenames categories;
        writeItemHead(out, title, PostDate{}, {"c"}, categories);
    });
    // 7 is the length of "<title>". The slice is the element's raw text as written.
    const size_t start = head.find("<title>") + 7;
    const std::string line = head.substr(start, head.find("</title>") - start);
    // readBackXmlText gives what an XML reader would hand on from that raw text.
    return {line, readBackXmlText(line)};
}

// Each case gives the title as read, the raw line written, and what an XML reader passes to
// WordPress.
TEST(ItemHead, TitleLineStoresWhatThePageShowsAsText) {
    struct Case { std::string read, line, stored; };
    const Case cases[] = {
        // References XML reads as "<" or ">": stored as references.
        {"Uso de &lt;b&gt;", "Uso de &amp;lt;b&amp;gt;", "Uso de &lt;b&gt;"},
        {"&lt;script&gt;alert(1)&lt;/script&gt;", "&amp;lt;script&amp;gt;alert(1)&amp;lt;/script&amp;gt;",
         "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&#60;i&#62;", "&amp;#60;i&amp;#62;", "&#60;i&#62;"},
        {"&#x3C;em&#x3E; &#x3c;em&#x3e;", "&amp;#x3C;em&amp;#x3E; &amp;#x3c;em&amp;#x3e;", "&#x3C;em&#x3E; &#x3c;em&#x3e;"},
        {"&#060;p&#0000062; &#x003C;", "&amp;#060;p&amp;#0000062; &amp;#x003C;", "&#060;p&#0000062; &#x003C;"},
        // Not references XML reads: "&amp;" as before.
        {"&#X3C;b&#X3E; &LT;b&GT;", "&amp;#X3C;b&amp;#X3E; &amp;LT;b&amp;GT;", "&#X3C;b&#X3E; &LT;b&GT;"},
        {"&lt &#60", "&amp;lt &amp;#60", "&lt &#60"},
        // An "&amp;" that the page shows as "&" before a reference's text.
        {"El car&aacute;cter &amp;nbsp;", "El car&amp;aacute;cter &amp;amp;nbsp;", "El car&aacute;cter &amp;nbsp;"},
        {"AT&amp;amp;T", "AT&amp;amp;amp;T", "AT&amp;amp;T"},
        {"Flecha &amp;#8594;", "Flecha &amp;amp;#8594;", "Flecha &amp;#8594;"},
        {"&amp;#x2192; &amp;#X2192; &amp;123;", "&amp;amp;#x2192; &amp;amp;#X2192; &amp;amp;123;",
         "&amp;#x2192; &amp;#X2192; &amp;123;"},
        {"&#38;nbsp; &#x26;lt; &#038;amp;", "&amp;#38;nbsp; &amp;#x26;lt; &amp;#038;amp;", "&#38;nbsp; &#x26;lt; &#038;amp;"},
        {"&amp;&amp;nbsp;", "&amp;&amp;amp;nbsp;", "&&amp;nbsp;"},
        // Not before a reference's text: as before.
        {"Tom &amp; Jerry", "Tom &amp; Jerry", "Tom & Jerry"},
        {"&amp;nbsp &amp;; &amp;#; &amp;#x; &amp;#12a; &amp;n-b;", "&amp;nbsp &amp;; &amp;#; &amp;#x; &amp;#12a; &amp;n-b;",
         "&nbsp &; &#; &#x; &#12a; &n-b;"},
        {"&amp;\xf1;", "&amp;&amp;ntilde;;", "&&ntilde;;"},
        // A "<" that opens a tag, from the literal text of an xmp, a
        // textarea, a script or a style.
        {"Hola <img src=x onerror=alert(1)>", "Hola &amp;lt;img src=x onerror=alert(1)&gt;",
         "Hola &lt;img src=x onerror=alert(1)>"},
        {"<B>a</b> <!-- c --> <?php ?> <!DOCTYPE>", "&amp;lt;B&gt;a&amp;lt;/b&gt; &amp;lt;!-- c --&gt; &amp;lt;?php ?&gt; &amp;lt;!DOCTYPE&gt;",
         "&lt;B>a&lt;/b> &lt;!-- c --> &lt;?php ?> &lt;!DOCTYPE>"},
        // Everything else as before.
        {"a < b, 3 > 2, <1>, x<", "a &lt; b, 3 &gt; 2, &lt;1&gt;, x&lt;", "a < b, 3 > 2, <1>, x<"},
        {"<\xe1", "&lt;&amp;aacute;", "<&aacute;"},
        {"R&D &quot;Citas&quot; M&aacute;sica M\xfasica", "R&amp;D &quot;Citas&quot; M&amp;aacute;sica M&amp;uacute;sica",
         "R&D \"Citas\" M&aacute;sica M&uacute;sica"},
        {"&#233; &#61; &apos;", "&#233; &#61; &apos;", "\xc3\xa9 = '"},
    };
    // Every case checks both the written line and what is read back from it.
    for (const Case& c : cases) {
        const auto [line, stored] = titleLine(c.read);
        EXPECT_EQ(line, c.line) << c.read;
        EXPECT_EQ(stored, c.stored) << c.read;
    }
}

// Tags that are empty, white space or control bytes are dropped, and order is kept. Within one
// Nicenames, the same tag twice gets the same slug. A leading space becomes an x in the slug, and
// "]]>" is split across CDATA sections.
TEST(ItemTags, EveryNonBlankTagInOrder) {
    const auto pair = [](const std::string& tag, const std::string& slug) {
        return "\t<category domain=\"tag\"><![CDATA[" + tag + "]]></category>\r\n"
               "\t<category domain=\"tag\" nicename=\"" + slug + "\"><![CDATA[" + tag + "]]></category>\r\n";
    };
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{""}, ""},
        {{"a", "", "b"}, pair("a", "a") + pair("b", "b")},
        {{"a", "b", ""}, pair("a", "a") + pair("b", "b")},
        {{"a", " b"}, pair("a", "a") + pair(" b", "xb")},
        {{"x", "x"}, pair("x", "x") + pair("x", "x")},
        {{" ", " \t\r\n", "\x01"}, ""},
        {{"m\xfasica"}, pair("m\xc3\xbasica", "mxsica")},
        {{"a]]>b"}, pair("a]]]]><![CDATA[>b", "axxxb")},
    };
    for (const auto& [tags, expected] : cases) {
        // A fresh Nicenames per case, so slugs handed out by one case do not affect the next.
        Nicenames nicenames;
        EXPECT_EQ(writtenBy([&](ExportWriter& out) { writeItemTags(out, tags, nicenames); }), expected)
            << ::testing::PrintToString(tags);
    }
}

// One Nicenames is shared across two items. A slug belongs to the first name that makes it. A
// later, different name with the same slug gets "-2", while a name differing only in case shares
// the slug.
TEST(ItemTags, NicenamesServedInTheOrderTheItemsNameThem) {
    Nicenames nicenames;
    std::string first = writtenBy([&](ExportWriter& out) { writeItemTags(out, {"Feria 2007", "Sevilla"}, nicenames); });
    std::string second =
        writtenBy([&](ExportWriter& out) { writeItemTags(out, {"Feria 2008", "sevilla", "Feria 2007"}, nicenames); });
    // Checked with find, since the first call's exact output is already pinned by the tests above.
    EXPECT_NE(first.find("nicename=\"feriaxxxxx\"><![CDATA[Feria 2007]]>"), std::string::npos) << first;
    EXPECT_NE(first.find("nicename=\"sevilla\"><![CDATA[Sevilla]]>"), std::string::npos) << first;
    EXPECT_EQ(second,
              "\t<category domain=\"tag\"><![CDATA[Feria 2008]]></category>\r\n"
              "\t<category domain=\"tag\" nicename=\"feriaxxxxx-2\"><![CDATA[Feria 2008]]></category>\r\n"
              "\t<category domain=\"tag\"><![CDATA[sevilla]]></category>\r\n"
              "\t<category domain=\"tag\" nicename=\"sevilla\"><![CDATA[sevilla]]></category>\r\n"
              "\t<category domain=\"tag\"><![CDATA[Feria 2007]]></category>\r\n"
              "\t<category domain=\"tag\" nicename=\"feriaxxxxx\"><![CDATA[Feria 2007]]></category>\r\n");
}

// The post_date is carried: day 0 of August 2009 is 31 July, and minute 61 of hour 16 is 17:01.
// The slug comes from the title as read, with the non-ASCII byte and the space each turned into x.
// The id is the number passed in.
TEST(PostFields, NumberRealDateAndSlugOfTheTitleAsRead) {
    std::string fields = writtenBy([](ExportWriter& out) {
        writePostFields(out, "A\xf1o nuevo", PostDate{0, 8, 2009, 16, 61}, 3);
    });
    EXPECT_EQ(fields,
              "\t<wp:post_id>3</wp:post_id>\r\n"
              "\t<wp:post_date>2009-07-31 17:01:00</wp:post_date>\r\n"
              "\t<wp:comment_status>open</wp:comment_status>\r\n"
              "\t<wp:ping_status>open</wp:ping_status>\r\n"
              "\t<wp:post_name>axoxnuevo</wp:post_name>\r\n"
              "\t<wp:status>publish</wp:status>\r\n"
              "\t<wp:post_parent>0</wp:post_parent>\r\n"
              "\t<wp:menu_order>0</wp:menu_order>\r\n"
              "\t<wp:post_type>post</wp:post_type>\r\n"
              "\t<wp:post_password></wp:post_password>\r\n");
}

}  // namespace
