// Our page parser against htmlcxx's DOM parser, node for node.
#include <dirent.h>
#include <gtest/gtest.h>

#include <random>

#include "chars/work_counters.h"
#include "parser/htmlcxx_reference.h"
#include "parser/tree_builder.h"
#include "test_support.h"

namespace {

// Tag names are numbered through a table that grows with them and is kept
// from page to page: past 2^24 distinct short names (a hostile page of
// 144 MB holds 18 million) each name must still cost a few probes (4.4
// on average at most three quarters full).
TEST(TreeBuilder, MillionsOfDistinctShortNamesFewProbesEach) {
    const std::string text = "<x>";
    std::vector<PageNode> nodes;
    TreeBuilder builder;
    const uint64_t names = (uint64_t{1} << 24) + (uint64_t{1} << 20);
    const uint64_t perPage = uint64_t{1} << 20;
    const uint64_t before = workCounters.nameProbes;
    for (uint64_t i = 0; i < names; ++i) {
        if (i % perPage == 0) builder.begin(text, nodes);
        // Seven letters and digits, packed as a page's names are.
        uint64_t key = 0;
        for (uint64_t rest = i, letter = 0; letter < 7; ++letter, rest /= 36) {
            key = TreeBuilder::addToShortNameKey(key, "abcdefghijklmnopqrstuvwxyz0123456789"[rest % 36]);
        }
        builder.startTag(0, text.size(), 1, key);
        if (i % perPage == perPage - 1) builder.finish();
    }
    builder.finish();
    EXPECT_LE(workCounters.nameProbes - before, 8 * names);
}

TEST(PageParser, BuildsTheTreeTheEndTagsDecide) {
    struct Case { std::string html, tree; };
    const Case cases[] = {
        // The end tag passes over p and i: their children follow them, all
        // inside div. "</P>" closes nothing: a comment named "P".
        {"<div><p>a<br>b<i>c</div>d</P>",
         "<div>|</div>\n  <p>\n  \"a\"\n  <br>\n  \"b\"\n  <i>\n  \"c\"\n\"d\"\ncomment \"</P>\" name \"P\"\n"},
        {"<script>if (a<b) x = '</scr' + 'ipt>';</SCRIPT >y",
         "<script>|</SCRIPT >\n  \"if (a<b) x = '</scr' + 'ipt>';\"\n\"y\"\n"},
        {"<a title='x>y' href=\"</a>\">t</A x>", "<a>|</A x>\n  \"t\"\n"},
        {"<h1-x>t</h1>< p></>", "<h1>|</h1>\n  \"t\"\n\"< p>\"\ncomment \"</>\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(outline(c.html), c.tree) << c.html;
}

// Each case is checked with every prefix, so that the page also ends inside
// each construct.
TEST(PageParser, MatchesHtmlcxxOnTrickyInputsAndTheirPrefixes) {
    const std::string cases[] = {
        // Tokens.
        "a<b>c</b>d", "<1>x< b>y<>z<", "</>x</ p>y</", "<!x>y<!>z<!", "<?xml version=\"1.0\"?><%= x %>t<?", "<%",
        "<a\tb\n=\n\"c>d\" e='f>g' h=i>j</a>", "<a b=\"c>d</a>", "<a b='c>d</a>", "<a b= 'c' d=>e=>f</a>",
        "<a b==\">\">x</a>", "<A HREF=X>y</a>", "<\xc1x>\xe9<b\xe9>t</b\xe9>",
        // Comments.
        "<!-- a -->b", "<!-- a -- >b", "<!-- a --\n\t>b", "<!-- a --x-->b", "<!-->b-->c", "<!--->b--->c",
        "<!-- a", "<!-- a --", "<!-- a -- ", "<!---->x", "<!- a ->b>c",
        // Literal content and its near-misses.
        "<script>a</script>b", "<script></script>b", "<SCRIPT>a</script>b", "<script>a</ScRiPt \n>b",
        "<script>a</scriptx>b</script>c", "<script>a</script x>b</script>c", "<script>a</ script>b</script>c",
        "<script>a<!-- </script> -->b</script>c", "<script>a<!-- </script>", "<script>a<!- </script>b",
        "<script>a<</script>b", "<script>a</</script>b", "<script/>a</script>b", "<script a='</script>'>b</script>c",
        "<style>p{}</style>", "<xmp><b>x</b></xmp>", "<textarea><i>x</textarea>", "<plaintext>a</plaintext>b",
        "<scripts>a</scripts>b", "<scrip>a</scrip>", "<script>a</script", "<script>a</scrip", "<script>a</",
        "<script>a<", "<script>", "<script>x</style>y</script>z",
        // The tree: misnested and unmatched end tags.
        "<div><p>a<br>b<i>c</div>d</P>", "<b><i>x</b>y</i>z", "<p>a<p>b</p>c</p>d</p>", "</div>a<div>b",
        "<div><span></div></span>", "<ul><li>a<li>b</ul><li>c</li>", "<a><b><c><d></b></d></c></a>",
        "<table><tr><td>a<td>b<tr><td>c</table>", "<DIV>x</div>", "<div>x</DIV >", "<h1-x>t</h1>",
        "<br/><br /><img src=x>t</img></br>", "<div><div><div></div>", "x</y>z",
    };
    for (const std::string& html : cases) {
        for (size_t length = 0; length <= html.size(); ++length) {
            const std::string prefix = html.substr(0, length);
            ASSERT_EQ(differenceFromHtmlcxx(prefix), "") << prefix;
        }
    }
}

std::vector<std::string> pagesIn(const std::string& directory) {
    std::vector<std::string> pages;
    for (const std::string& folder : {directory, directory + "/temas"}) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0) {
                pages.push_back(readFile(folder + "/" + name));
            }
        }
        closedir(dir);
    }
    return pages;
}

TEST(PageParser, MatchesHtmlcxxOnEveryPageOfTheSampleAndAGeneratedExtract) {
    std::vector<std::string> pages = pagesIn(ROZOVURAR_SOURCE_DIR "/examples/blog");
    EXPECT_GE(pages.size(), 10u);
    TempDir generated;
    const std::string command = "python3 '" ROZOVURAR_SOURCE_DIR "/bench/make_extract.py' '" + generated.path() +
                                "/blog' --articles 60 --comments 8 --seed 2008 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> more = pagesIn(generated.path() + "/blog");
    EXPECT_GE(more.size(), 60u);
    pages.insert(pages.end(), more.begin(), more.end());
    for (const std::string& text : pages) ASSERT_EQ(differenceFromHtmlcxx(text), "");
}

// Random tag soup from the pieces that matter to the tokenizer and to the
// tree, a few thousand inputs, none deep enough to trouble htmlcxx.
TEST(PageParser, MatchesHtmlcxxOnGeneratedTagSoup) {
    const std::vector<std::string> pieces = {
        "<div>", "</div>", "<DIV class=x>", "</Div >", "<p>", "</p>", "</P>", "<b>", "</b>", "<i>", "</i>",
        "<br>", "<br />", "<img src=\"../upload/a.jpg\" class=c>", "<a href='x>y'>", "</a>", "<h2>", "</h2>",
        "<script>", "</script>", "</script", "<style>", "</style >", "<textarea>", "</textarea>", "<xmp>",
        "</xmp>", "<plaintext>", "<!--", "-->", "-- >", "--", "<!x>", "<?p?>", "<%x%>", "</>", "</ p>", "<",
        ">", "=", "\"", "'", "= '", " ", "\n", "\t", "text", "\xe9", "\xc3\xa9", "-", "!", "/", "a", "1", "<a",
        "</", "<!", "<!-", "<1",
    };
    std::mt19937 random(2008);
    for (int round = 0; round < 4000; ++round) {
        std::string html;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) html += pieces[random() % pieces.size()];
        ASSERT_EQ(differenceFromHtmlcxx(html), "") << html;
    }
}

// Past some tens of thousands of distinct names the tag-name table numbers
// start tags late, in batches: the trees stay the same, end tags that pass
// over a batch included.
TEST(PageParser, MatchesHtmlcxxOnceTheNameTableIsLarge) {
    std::string many;
    for (int i = 0; i < 60000; ++i) many += "<n" + std::to_string(i) + ">" + (i % 7 == 0 ? "</n" + std::to_string(i - 3) + ">" : "");
    ASSERT_EQ(differenceFromHtmlcxx(many.substr(0, 200000)), "");
    const ParsedPage large(many);  // the builder's table outgrows the caches
    std::mt19937 random(22);
    for (int round = 0; round < 300; ++round) {
        std::string html;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "n" + std::to_string(random() % 40);
            html += random() % 3 ? "<" + name + ">" : "</" + name + ">";
            if (random() % 4 == 0) html += "t";
        }
        ASSERT_EQ(differenceFromHtmlcxx(html), "") << html;
    }
}

}  // namespace
