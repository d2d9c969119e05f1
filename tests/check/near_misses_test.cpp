/*
 * Tests two kinds of checks. The first finds start tags that a browser would read as having a
 * matcher's wanted attribute value but that the exact ElementMatcher rejects. The second covers
 * two page-encoding tests: whether the bytes hold UTF-8 characters, and whether a meta tag
 * declares UTF-8. Each near-miss test parses text into a ParsedPage and runs NearMissSearch with
 * one matcher through the nearMisses helper. It then compares the reported spellings, their
 * elements and their order. The encoding tests run byte strings and parsed heads through tables of
 * cases. Each case carries a name or its tag so that a failure points to it.
 */
#include "check/near_misses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/page_encoding.h"
#include "extract/summary_fields.h"
#include "test_support.h"

namespace {

// Shared matchers whose tag name and name=value pair set what counts as exact and which word a
// near miss must hold.
const ElementMatcher articleBlocks("div", "class=articulo");
const ElementMatcher comments("div", "class=comentario");

// Runs a search with only the given matcher. NearMissSearch appends to the vector passed to find,
// so each call starts from an empty one.
std::vector<NearMiss> nearMisses(const ParsedPage& parsed, const ElementMatcher& exact) {
    std::vector<NearMiss> found;
    NearMissSearch({&exact}).find(parsed, found);
    return found;
}

// The spellings of the near misses on a page, in order.
std::vector<std::string> spellings(const std::string& text, const ElementMatcher& exact = articleBlocks) {
    // The ParsedPage is kept in a named local so the NearMiss elements, which point back into it,
    // stay valid while their spellings are copied out.
    const ParsedPage parsed(page(text));
    std::vector<std::string> out;
    for (const NearMiss& miss : nearMisses(parsed, exact)) out.push_back(miss.spelling);
    return out;
}

// What the converter's exact matching takes is never a near miss; what a
// browser would read as the class, in any letter case, is.
TEST(NearMisses, SpellingsTheExactMatchingMissesAreFound) {
    // Three outcomes per tag. The exact matcher may take it, or the search may report it, but
    // never both, and the last kind of case gets neither.
    enum Reading { nearMiss, exact, neither };
    struct Case {
        const char* tag;
        Reading reading;
    };
    const Case cases[] = {
        {"<DIV CLASS=\"articulo\">", nearMiss},
        {"<Div class=\"articulo\">", nearMiss},
        {"<div CLASS=\"articulo\">", nearMiss},
        {"<div class='articulo'>", nearMiss},
        {"<div class = \"articulo\">", nearMiss},
        {"<div class= articulo>", nearMiss},
        {"<div class=\"articulo destacado\">", nearMiss},
        {"<div class=\"destacado articulo\">", nearMiss},
        {"<div class=\" articulo \">", nearMiss},
        {"<div class=\"articulo\ndestacado\">", nearMiss},
        {"<div\tclass=\"articulo\">", nearMiss},
        {"<div\nclass=\"articulo\">", nearMiss},
        {"<div\r\nclass=\"articulo\">", nearMiss},
        {"<div\fclass=\"articulo\">", nearMiss},
        {"<div id=\"a\"\tclass=\"articulo\">", nearMiss},
        {"<div class=Articulo>", nearMiss},
        {"<div class=\"Articulo\">", nearMiss},
        {"<div class=ARTICULO>", nearMiss},
        {"<div class=\"articulo\"/>", nearMiss},
        {"<DIV hidden class=\"articulo\">", nearMiss},
        // The exact matching takes these.
        {"<div class=\"articulo\">", exact},
        {"<div class=articulo>", exact},
        {"<div  class=\"articulo\" >", exact},
        {"<div id=\"a\" class=\"articulo\">", exact},
        {"<div class=articulo destacado>", exact},
        {"<div-x class=\"articulo\">", exact},
        // Neither reading sees the word as the class.
        {"<div class=\"articulos\">", neither},
        {"<div class=\"mi-articulo\">", neither},
        {"<div class=\"articulo-destacado\">", neither},
        {"<div data-class=\"articulo\">", neither},
        {"<div id=\"articulo\">", neither},
        {"<div title=\"class=articulo\">", neither},
        {"<div title='a class=articulo'>", neither},
        {"<div title=\"x\"class=\"articulo\">", neither},
        {"<div class=\"x\" class=\"articulo\">", neither},
        {"<div class title=articulo>", neither},
        {"<p class=\"articulo\">", neither},
        {"<P CLASS=\"articulo\">", neither},
        {"<divx class=\"articulo\">", neither},
    };
    for (const Case& c : cases) {
        // Appending "x</div>" gives every tag a body and an end tag, so the element read is the
        // start tag itself and not a lone fragment.
        const ParsedPage parsed(std::string(c.tag) + "x</div>");
        // Index 1 is taken to be the tag under test. The next assertion confirms it by comparing
        // the element's text with the tag before anything else is judged.
        const ElementIterator element{&parsed, 1};
        ASSERT_EQ(element.text(), c.tag);
        EXPECT_EQ(articleBlocks.matches(element), c.reading == exact) << c.tag;
        const std::vector<NearMiss> found = nearMisses(parsed, articleBlocks);
        // ASSERT stops the case before found[0] is read when the count is wrong.
        ASSERT_EQ(found.size(), c.reading == nearMiss ? 1u : 0u) << c.tag;
        if (!found.empty()) {
            // The near miss must name the very element the exact matcher was given, not just one
            // with the same text.
            EXPECT_EQ(found[0].element, element) << c.tag;
            EXPECT_EQ(found[0].spelling, c.tag);
        }
    }
}

TEST(NearMisses, TheWantedWordAndNameComeFromTheMatcher) {
    const std::string text = "<div class=\"Comentario\">a</div><div class=comentario>b</div>"
                             "<div class=\"textocomentario\">c</div><DIV CLASS=\"articulo\">d</DIV>";
    // Only the first div is reported. class=comentario is exact, textocomentario is another word,
    // and the upper-case articulo block wants a different word.
    EXPECT_EQ(spellings(text, comments), std::vector<std::string>{"<div class=\"Comentario\">"});
    // The wanted attribute name comes from the matcher too: class attributes holding comentario
    // are no near miss of id=comentario.
    EXPECT_EQ(spellings(text, ElementMatcher("div", "id=comentario")), std::vector<std::string>{});
    EXPECT_EQ(spellings("<DIV ID=comentario>", ElementMatcher("div", "id=comentario")),
              std::vector<std::string>{"<DIV ID=comentario>"});
    // A matcher that wants no value has nothing to be nearly matched.
    EXPECT_EQ(spellings(text, ElementMatcher("div", "class")), std::vector<std::string>{});
    // An empty attribute part behaves like a name without a value: nothing is reported.
    EXPECT_EQ(spellings(text, ElementMatcher("div", "")), std::vector<std::string>{});
}

TEST(NearMisses, ASpellingIsTheStartTagCutToTwoHundredBytes) {
    // The prefix is 29 bytes, so the 331-byte tag is cut to those 29 bytes plus 171 of the
    // repeated bytes. The cut counts bytes, not characters.
    const std::string tag = "<DIV CLASS=\"articulo\" title=\"" + std::string(300, '\xe9') + "\">";
    EXPECT_EQ(spellings(tag + "x</DIV>"), std::vector<std::string>{tag.substr(0, 200)});
    // 29 prefix bytes, 169 filler bytes and the closing quote and bracket make exactly 200 bytes,
    // the longest spelling kept whole.
    const std::string exactly = "<DIV CLASS=\"articulo\" title=\"" + std::string(200 - 31, 'a') + "\">";
    ASSERT_EQ(exactly.size(), 200u);
    EXPECT_EQ(spellings(exactly), std::vector<std::string>{exactly});
}

// Near misses inside exact blocks and inside each other come in document
// order, each with its element, so the check can read the block as the
// converter would have.
TEST(NearMisses, AMixedPageGivesEveryNearMissInDocumentOrder) {
    // Four near misses: a single-quoted block, an upper-case one inside it, a capitalised class
    // inside an exact div inside it, and a two-word class after it. The exact blocks around them
    // must not hide them.
    const std::string text =
        articleBlock("../a.html", "Exacto") +
        "<div class='articulo'><h2><a href=\"../b.html\">Comillas</a></h2>"
        "<DIV CLASS=articulo>dentro</DIV>"
        "<div class=\"articulo\">exacto dentro<div class=\"Articulo\">hondo</div></div>"
        "</div>\n"
        "<div class=\"articulo destacado\"><H2><A HREF=\"../c.html\">May\xfasculas</A></H2></div>";
    const ParsedPage parsed(page(text));
    const std::vector<NearMiss> found = nearMisses(parsed, articleBlocks);
    std::vector<std::string> spelled;
    for (const NearMiss& miss : found) spelled.push_back(miss.spelling);
    EXPECT_EQ(spelled, (std::vector<std::string>{"<div class='articulo'>", "<DIV CLASS=articulo>",
                                                 "<div class=\"Articulo\">", "<div class=\"articulo destacado\">"}));
    ASSERT_EQ(found.size(), 4u);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].element.page, &parsed);
        EXPECT_EQ(found[i].element.text(), found[i].spelling);
        if (i > 0) {
            // A strictly rising element index is what document order means here, and it also rules
            // out the same element being reported twice.
            EXPECT_LT(found[i - 1].element.index, found[i].element.index);
        }
    }
    // Both inner near misses, one of them below an exact block, lie within the first near miss;
    // the last sits after it.
    EXPECT_TRUE(liesWithin(found[1].element, found[0].element));
    EXPECT_TRUE(liesWithin(found[2].element, found[0].element));
    EXPECT_FALSE(liesWithin(found[3].element, found[0].element));
    // The converter's title reader on a near-miss block: it wants h2 and a
    // in lower case, as the converter does.
    EXPECT_EQ(readTitle(found[0].element), "Comillas");
    // The upper-case H2 and A of the last block are not read, so its title is empty.
    EXPECT_EQ(readTitle(found[3].element), "");
}

// One pass over the nodes and one over each start tag: a page of many
// near misses, or of one enormous start tag, is read in linear time.
TEST(NearMisses, LargePagesAreReadInLinearTime) {
    // Two hundred thousand separate near-miss blocks, each reported once with its own spelling.
    const ParsedPage many(page(repeat("<DIV CLASS=\"articulo\">x</DIV>", 200000)));
    const std::vector<NearMiss> found = nearMisses(many, articleBlocks);
    ASSERT_EQ(found.size(), 200000u);
    EXPECT_EQ(found.back().spelling, "<DIV CLASS=\"articulo\">");

    const std::string spaces(4000000, '\t');
    // One start tag of about fourteen million bytes: a million attributes, tab runs on both sides
    // of the equals sign, and a million class words before the wanted one. It still yields one
    // near miss with a 200-byte spelling.
    const ParsedPage longTag(page("<div" + repeat(" a=x", 1000000) + spaces + "CLASS=" + spaces + "'" +
                                  repeat("b ", 1000000) + "articulo'>x</div>"));
    const std::vector<NearMiss> one = nearMisses(longTag, articleBlocks);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].spelling.size(), 200u);

    // A million quoted values in both quote styles come before an unquoted upper-case CLASS, which
    // is still found once.
    const ParsedPage manyQuotes(page("<div" + repeat(" a=\"x\" b='y'", 1000000) + " CLASS=articulo>x</div>"));
    EXPECT_EQ(nearMisses(manyQuotes, articleBlocks).size(), 1u);
}

TEST(PageEncoding, PagesHoldingUtf8CharactersAreTold) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    // Valid sequences from two to four bytes count, including a byte-order mark. Overlong forms,
    // surrogates, values above U+10FFFF, bytes never used in UTF-8 and truncated sequences do not.
    const Case cases[] = {
        {"empty", "", false},
        {"ASCII only", "<p>Cancion</p>", false},
        {"two bytes", "Canci\xc3\xb3n", true},
        {"three bytes", "\xe2\x82\xac", true},
        {"four bytes", "\xf0\x9f\x98\x80", true},
        {"the last code point", "\xf4\x8f\xbf\xbf", true},
        {"a byte-order mark", "\xef\xbb\xbf<p>", true},
        {"Windows-1252", "Canci\xf3n", false},
        {"UTF-8 and Windows-1252 mixed", "Canci\xc3\xb3n y Canci\xf3n", false},
        // A stray byte garbles none the less the accents around it.
        {"mostly UTF-8", "Canci\xc3\xb3n de oto\xc3\xb1o 5\x80", true},
        {"an overlong slash", "\xc0\xaf", false},
        {"an overlong in three bytes", "\xe0\x80\xaf", false},
        {"an overlong in four bytes", "\xf0\x80\x80\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a byte never in UTF-8", "a\xff", false},
        {"a lone continuation byte", "a\x80", false},
        {"cut short at the end", "Canci\xc3", false},
        {"three bytes cut short", "\xe2\x82", false},
        {"a continuation missing inside", "\xe2\x82" "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(holdsUtf8Characters(c.bytes), c.utf8) << c.name;
    // Cut short by the view's end, not by the bytes that follow it.
    const std::string euro = "a\xe2\x82\xac";
    // The first three bytes end in a cut euro sign. The byte after the view is not read, even
    // though it would complete the sign.
    EXPECT_FALSE(holdsUtf8Characters(std::string_view(euro).substr(0, 3)));
    EXPECT_TRUE(holdsUtf8Characters(std::string_view(euro)));

    std::string big = repeat("Canci\xc3\xb3n ", 2000000);
    EXPECT_TRUE(holdsUtf8Characters(big));
    // Two million valid words and one stray byte at the end still count as UTF-8, as in the mostly
    // UTF-8 case.
    big.back() = '\xe9';
    EXPECT_TRUE(holdsUtf8Characters(big));
    // One valid pair after two million Windows-1252 words is not enough, like the mixed case
    // above.
    EXPECT_FALSE(holdsUtf8Characters(repeat("Canci\xf3n ", 2000000) + "\xc3\xb3"));
}

TEST(PageEncoding, OnlyAMetaTagDeclaresUtf8) {
    struct Case {
        const char* head;
        bool declares;
    };
    // A charset attribute or an http-equiv content value is accepted in any letter case, with any
    // quoting and as utf8. Other charsets, a longer name, and text in comments, scripts, other
    // attributes or body text are not.
    const Case cases[] = {
        {"<meta charset=\"UTF-8\">", true},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=UTF-8\">", true},
        {"<meta charset='utf-8'>", true},
        {"<meta charset=utf8 />", true},
        {"<meta charset = \"utf-8\">", true},
        {"<Meta name=\"x\" content=\"charset\" charset=\"utf-8\">", true},
        {"<meta charset=\"iso-8859-1\">", false},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", false},
        {"<meta charset=\"utf-16\">", false},
        {"<meta charset=\"utf-8x\">", false},
        {"<meta charset>utf-8", false},
        {"<meta name=\"description\" content=\"charset\">charset=utf-8", false},
        {"<metadata charset=\"utf-8\">", false},
        {"<p title=\"charset=utf-8\">charset=utf-8</p>", false},
        {"<!-- <meta charset=\"utf-8\"> -->", false},
        {"<script>document.write('<meta charset=\"utf-8\">');</script>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Each head is placed in a complete document so the meta tag is read where a browser would
        // find it.
        const ParsedPage parsed("<html><head>" + std::string(c.head) + "</head><body>x</body></html>");
        EXPECT_EQ(declaresUtf8(parsed), c.declares) << c.head;
    }
    // A content attribute of eight million bytes that says charset a million times comes before
    // the real charset attribute, which is still found.
    const ParsedPage longMeta("<meta content=\"" + repeat("charset ", 1000000) + "\" charset=utf-8>");
    EXPECT_TRUE(declaresUtf8(longMeta));
}

}  // namespace
