/*
 * Checks the readers that take a post's link, title, tags and date out of a "div class=articulo"
 * block of a parsed page. Block parses a snippet and moves to its first such block. The local
 * wrappers call each reader with a throwaway record of what it missed, as the scan does. The date
 * tests cover the pieces of a Spanish date line and the first piece that failed. They also cover
 * borrowing from the next block, and how the year and an AM or PM were spelled, compared with
 * commentDateSpelling for comment dates.
 */
#include "extract/summary_fields.h"

#include <gtest/gtest.h>

#include "extract/comment_date.h"

namespace {

// The readers as the scan calls them, what they tell of their gaps left
// aside.
std::string readLink(ElementIterator block) {
    LinkGap gap;
    return readLink(block, gap);
}
std::vector<std::string> readTags(ElementIterator block) {
    TagsLine line;
    return readTags(block, line);
}
bool readDate(PostDate& date, ElementIterator block) {
    DateLine line;
    return readDate(date, block, line);
}

// page is declared before block, so it is built first and block can start from pageTop(page). A
// snippet with no articulo block is reported as a failure.
struct Block {
    ParsedPage page;
    ElementIterator block;
    explicit Block(const std::string& html) : page(html), block(pageTop(page)) {
        EXPECT_TRUE(findElement("div", "class=articulo", block)) << html;
    }
};

TEST(ReadLinkAndTitle, FromTheTitleLink) {
    struct Case { std::string inner, link, title; };
    // Only an href starting with "../", on an a directly inside the h2, gives a link, with that
    // prefix taken off. "../" alone, absolute links and plain names give none. An h3, or a span
    // between h2 and a, gives neither link nor title.
    const Case cases[] = {
        {"<h2><a href=\"../viaje.php.htm\">Viaje</a></h2>", "viaje.php.htm", "Viaje"},
        {"<h2><a href=\"../2008/07/viaje.php.htm\">V</a></h2>", "2008/07/viaje.php.htm", "V"},
        {"<h2><a href=\"../\">V</a></h2>", "", "V"},
        {"<h2><a href=\"http://x.example/viaje.htm\">V</a></h2>", "", "V"},
        {"<h2><a href=\"viaje.htm\">V</a></h2>", "", "V"},
        {"<h2><a>V</a></h2>", "", "V"},
        {"<h2><a href=\"../v.htm#comentarios\">V</a></h2>", "v.htm#comentarios", "V"},
        // The whole text of the link, whatever markup or comments stand in it.
        {"<h2><a href=\"../v.htm\"><b>Negrita</b> y m\xe1s</a></h2>", "v.htm", "Negrita y m\xe1s"},
        {"<h2><a href=\"../v.htm\">Antes <b>dentro</b> despu\xe9s</a></h2>", "v.htm", "Antes dentro despu\xe9s"},
        {"<h2><a href=\"../v.htm\">Hola <i>mundo <b>cruel</b></i></a></h2>", "v.htm", "Hola mundo cruel"},
        {"<h2><a href=\"../v.htm\">Uno<!-- nota --> dos<br/></a></h2>", "v.htm", "Uno dos"},
        {"<h2><a href=\"../v.htm\"><img src=\"x.jpg\"><!-- t --></a></h2>", "v.htm", ""},
        // A line break between two texts is a space, and nothing at the ends.
        {"<h2><a href=\"../v.htm\">Hola<br>mundo</a></h2>", "v.htm", "Hola mundo"},
        {"<h2><a href=\"../v.htm\">a<BR>b<br/>c<br />d<Br\n>e</a></h2>", "v.htm", "a b c d e"},
        {"<h2><a href=\"../v.htm\"><br>Uno<br><br>dos <b>tres<br></b>cuatro<br></a></h2>", "v.htm",
         "Uno  dos tres cuatro"},
        {"<h2><a href=\"../v.htm\">Uno<br><!-- c --><img src=\"x\">dos</a></h2>", "v.htm", "Uno dos"},
        {"<h2><a href=\"../v.htm\">Uno<br2>dos</br><brx>tres</a></h2>", "v.htm", "Unodostres"},
        {"<h2><a href=\"../v.htm\"><br><br></a></h2>", "v.htm", ""},
        {"<h2><a href=\"../v.htm\"><xmp>a<br>b</xmp></a></h2>", "v.htm", "a<br>b"},
        {"<h2><a href=\"../v.htm\">Caf&eacute;</a></h2>", "v.htm", "Caf&eacute;"},
        {"<h2><a href=\"../v.htm\"></a></h2>", "v.htm", ""},
        {"<h3><a href=\"../v.htm\">V</a></h3>", "", ""},
        {"<h2><span><a href=\"../v.htm\">V</a></span></h2>", "", ""},
    };
    // The title joins the text of the a and drops its tags and comments, keeping entities and xmp
    // content as written. Any br, in any case and with / or whitespace before >, becomes one space
    // between texts, so two of them give two spaces ("Uno  dos"). A br at either end, or standing
    // alone, gives nothing, and "<br2>", "</br>" and "<brx>" are not breaks.
    for (const Case& c : cases) {
        Block b("<div class=articulo>" + c.inner + "</div>");
        EXPECT_EQ(readLink(b.block), c.link) << c.inner;
        EXPECT_EQ(readTitle(b.block), c.title) << c.inner;
    }
}

TEST(ReadTags, DirectLinksCutAtTheirCommas) {
    using Tags = std::vector<std::string>;
    struct Case { std::string html; Tags tags; };
    // Only an a directly inside p.tags whose whole content is text counts, so "<a><b>x</b></a>"
    // and an a inside a span are skipped. Each is split at every comma with nothing trimmed:
    // "a,,b" gives "a", "", "b", and a lone "," gives two empty pieces. A block with no tag line
    // takes the next block's.
    const Case cases[] = {
        {"<div class=articulo><p class=tags>Etiquetas: <a>uno</a>, <a>dos</a> y <a>tres</a></p></div>",
         {"uno", "dos", "tres"}},
        {"<div class=articulo><p class=tags><a><b>x</b></a><a></a><a>ok</a><span><a>no</a></span></p></div>",
         {"ok"}},
        {"<div class=articulo><p class=tags>sin enlaces</p></div>", {}},
        {"<div class=articulo></div>", {}},
        {"<div class=articulo><p class=tags><a> con, coma </a></p></div>", {" con", " coma "}},
        // Empty and blank pieces stay: the writer is the one that skips them.
        {"<div class=articulo><p class=tags><a>a,,b</a><a>c,</a><a> </a></p></div>", {"a", "", "b", "c", "", " "}},
        {"<div class=articulo><p class=tags><a>,</a></p></div>", {"", ""}},
        {"<div class=articulo>a</div><div class=articulo><p class=tags><a>siguiente</a></p></div>",
         {"siguiente"}},
    };
    for (const Case& c : cases) {
        Block b(c.html);
        EXPECT_EQ(readTags(b.block), c.tags) << c.html;
    }
}

TEST(ReadDate, PiecesCutByPosition) {
    struct Case {
        std::string line;
        bool read;
        PostDate date;  // day, month, year, hour, minute; month 99 = left unwritten
    };
    // After the first comma come the day, "de", a month name in any case, "de", the year and
    // hour:minute; leading blanks and trailing text are passed over. An unknown month, such as
    // "Marzo." or "Setiembre", leaves the month as preset while the later pieces are still read.
    // Missing pieces stay 0, and the result is true whenever a text line exists. "99999999999"
    // wraps modulo 2^32: 99999999999 − 23·4294967296 = 1215752191. Minus signs are taken as
    // written.
    const Case cases[] = {
        {"Lunes, 5 de Marzo de 2007 13:45", true, {5, 3, 2007, 13, 45}},
        {"Lunes, 5 de marzo de 2007 13:45", true, {5, 3, 2007, 13, 45}},
        {"Lunes, 5 de MARZO de 2007 13:45", true, {5, 3, 2007, 13, 45}},
        {"Lunes, 5 de mARZo de 2007 13:45", true, {5, 3, 2007, 13, 45}},
        {"Lunes, 5 de Marzo. de 2007 13:45", true, {5, 99, 2007, 13, 45}},
        {"Lunes, 5 de Setiembre de 2007 13:45", true, {5, 99, 2007, 13, 45}},
        {"  \r\n Lunes, 5 de Marzo de 2007 13:45 | 3 comentarios", true, {5, 3, 2007, 13, 45}},
        {"Martes, 31 de Diciembre de 2008 23:05h", true, {31, 12, 2008, 23, 5}},
        {"Sin coma 5 de Marzo de 2007 13:45", true, {0, 99, 0, 0, 0}},
        {"Lunes, 5 de Marzo", true, {5, 3, 0, 0, 0}},
        {"Lunes, 5 de Marzo de 2007 13", true, {5, 3, 2007, 13, 0}},
        {"Lunes,", true, {0, 99, 0, 0, 0}},
        {"Lunes, 99999999999 de Enero de -3 7:-2", true, {1215752191, 1, -3, 7, -2}},
    };
    for (const Case& c : cases) {
        Block b("<div class=articulo><div class=infoadicional>" + c.line + "</div></div>");
        PostDate date;
        date.month = 99;
        EXPECT_EQ(readDate(date, b.block), c.read) << c.line;
        EXPECT_EQ(date, c.date) << c.line;
    }
}

TEST(ReadDate, AllTwelveMonthNames) {
    const char* names[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                           "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The names map to 1 to 12 in calendar order.
    for (int i = 0; i < 12; ++i) {
        Block b(std::string("<div class=articulo><div class=infoadicional>X, 1 de ") + names[i] +
                " de 2008 1:01</div></div>");
        PostDate date;
        readDate(date, b.block);
        EXPECT_EQ(date.month, i + 1) << names[i];
    }
}

TEST(ReadDate, NothingWrittenWithoutATextLine) {
    const std::string cases[] = {
        "<div class=articulo></div>",
        "<div class=articulo><div class=infoadicional><span>Lunes, 5 de Marzo de 2007 13:45</span></div></div>",
        "<div class=articulo><div class=infoadicional></div></div>",
    };
    for (const std::string& html : cases) {
        Block b(html);
        // The preset values must come back untouched when there is no text line to read, whether
        // the block is missing, a span stands first, or the date block is empty.
        PostDate date{1, 2, 3, 4, 5};
        EXPECT_FALSE(readDate(date, b.block)) << html;
        EXPECT_EQ(date, (PostDate{1, 2, 3, 4, 5})) << html;
    }
    // A block without its own date takes the following block's.
    Block b("<div class=articulo></div><div class=articulo><div class=infoadicional>"
            "Lunes, 5 de Marzo de 2007 13:45</div></div>");
    PostDate date;
    EXPECT_TRUE(readDate(date, b.block));
    EXPECT_EQ(date, (PostDate{5, 3, 2007, 13, 45}));
}

// The first piece that failed, in line order, so that a report names the
// cause and not what followed from it.
TEST(ReadDate, SaysWhichPieceFailedFirst) {
    // "Lunes 5 de Marzzo" reports the missing comma, not the bad month, and a bad month is
    // reported before a bad year. A line that ends after the month reports the year.
    const std::pair<std::string, DateGap> cases[] = {
        {"Lunes, 5 de Marzo de 2007 13:45", DateGap::none},
        {"Lunes 5 de Marzzo de 2007 13:45", DateGap::noComma},
        {"Lunes, x de Marzzo de 2007 13:45", DateGap::dayDigits},
        {"Lunes, 5 de Marzzo de xx 13:45", DateGap::unknownMonth},
        {"Lunes, 5 de Marzo de xx 13:45", DateGap::yearDigits},
        {"Lunes, 5 de Marzo de 2007 h13:45", DateGap::hourDigits},
        {"Lunes, 5 de Marzo de 2007 13", DateGap::minuteDigits},
        {"Lunes, 5 de Marzo", DateGap::yearDigits},
    };
    for (const auto& [line, gap] : cases) {
        Block b("<div class=articulo><div class=infoadicional>" + line + "</div></div>");
        PostDate date;
        DateLine read;
        readDate(date, b.block, read);
        EXPECT_EQ(read.gap, gap) << line;
        // The date block is recorded even when a piece failed, and here it is the block's own.
        EXPECT_TRUE(read.block.valid()) << line;
        EXPECT_FALSE(read.fromLaterBlock) << line;
    }
    // A date block that does not start with text is there, but unread.
    Block notText("<div class=articulo><div class=infoadicional><b>Lunes</b>, 5 de Marzo de 2007 13:45</div></div>");
    PostDate date;
    DateLine read;
    EXPECT_FALSE(readDate(date, notText.block, read));
    EXPECT_EQ(read.gap, DateGap::notText);
    Block empty("<div class=articulo><div class=infoadicional></div></div>");
    EXPECT_FALSE(readDate(date, empty.block, read));
    EXPECT_EQ(read.gap, DateGap::empty);
    // Those of the next block are told as borrowed.
    Block later("<div class=articulo><p>x</p></div><div class=articulo><p class=tags><a>sol</a></p>"
                "<div class=infoadicional>Lunes, 5 de Marzo de 2007 13:45</div></div>");
    TagsLine tags;
    EXPECT_EQ(readTags(later.block, tags), std::vector<std::string>{"sol"});
    EXPECT_TRUE(tags.fromLaterBlock);
    EXPECT_TRUE(readDate(date, later.block, read));
    EXPECT_TRUE(read.fromLaterBlock);
}

// The year's digits and an AM or PM after the minutes, which the readers
// pass over, as both date forms write them.
TEST(ReadDate, TellsTheYearsDigitsAndAnAmOrPmAfterTheMinutes) {
    struct Case {
        std::string time;  // after the day, month and year
        int yearDigits;
        char meridiem;
    };
    // yearDigits counts the year's digits without a leading +, so "+07" gives 2. meridiem is 'A'
    // or 'P' only when AM or PM, in any case, with or without dots, follows the time; a space,
    // &nbsp; or \xa0 may stand before it, and seconds may come in between. "PMx", "p", "Pascua"
    // and a dangling colon give 0.
    const Case cases[] = {
        {"2007 13:45", 4, 0},    {"07 13:45", 2, 0},      {"7 1:45 PM", 1, 'P'},     {"2007 1:45 pm", 4, 'P'},
        {"2007 1:45PM", 4, 'P'}, {"2007 1:45 p.m.", 4, 'P'}, {"2007 1:45 p. m.", 4, 'P'}, {"2007 12:10 AM", 4, 'A'},
        {"2007 12:10 a.m", 4, 'A'}, {"2007 1:45&nbsp;PM", 4, 'P'}, {"2007 1:45 \xa0pm", 4, 'P'},
        {"2007 1:45 PMx", 4, 0}, {"2007 1:45 h", 4, 0},    {"2007 1:45 Pascua", 4, 0}, {"2007 1:45 p", 4, 0},
        {"2007 1:", 4, 0},       {"2007", 4, 0},          {"+07 1:45", 2, 0},
        // Seconds before it.
        {"2007 1:45:30 PM", 4, 'P'}, {"2007 1:45:30pm", 4, 'P'}, {"2007 1:45:30", 4, 0}, {"2007 1:45: PM", 4, 0},
    };
    for (const Case& c : cases) {
        const std::string line = "Lunes, 5 de Marzo de " + c.time;
        Block b("<div class=articulo><div class=infoadicional>" + line + "</div></div>");
        PostDate date;
        DateLine read;
        readDate(date, b.block, read);
        EXPECT_EQ(read.spelling.yearDigits, c.yearDigits) << line;
        EXPECT_EQ(read.spelling.meridiem, c.meridiem) << line;
        // A comment's date, where one of those times follows the year.
        if (c.time.find(':') == std::string::npos) continue;
        const std::string commentDate = "10/07/" + c.time;
        const DateSpelling spelling = commentDateSpelling(commentDate);
        EXPECT_EQ(spelling.yearDigits, c.yearDigits) << commentDate;
        EXPECT_EQ(spelling.meridiem, c.meridiem) << commentDate;
    }
    EXPECT_EQ(commentDateSpelling("10/07/08").yearDigits, 0);  // not read: no time
}

}  // namespace
