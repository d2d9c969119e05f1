/*
 * Checks three steps on post names. UniquePostNames::give numbers a name already given in the
 * file, and storedPostNames replays what WordPress stored when only some posts arrive.
 * postNameAsSaved and truncatedPostName cut a name and drop the dashes ending it.
 */
#include "export/post_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names unique in the file: a taken one is numbered as
// wp_unique_post_slug numbers it; WordPress's own rules come after.
TEST(UniquePostNames, EachNameIsFreeInTheFile) {
    // Lengths straddle the 200 limit: a unique 250-byte name passes whole, but a numbered one is
    // cut to 198 bytes so "-2" fits.
    const std::string x200(200, 'x'), x250(250, 'x'), y199(199, 'y');
    struct Case {
        const char* what;
        std::vector<std::string> wanted, given;
    };
    const Case cases[] = {
        {"equal titles on other days", {"viaje", "viaje", "otro", "viaje"}, {"viaje", "viaje-2", "otro", "viaje-3"}},
        {"feed names are WordPress's business", {"feed", "feed", "atom", "embed"}, {"feed", "feed-2", "atom", "embed"}},
        {"a long name is cut only to be numbered", {x250, x250, x200, x200},
         {x250, x200.substr(0, 198) + "-2", x200, x200.substr(0, 198) + "-3"}},
        {"a number pushes a name past 200", {y199, y199}, {y199, y199.substr(0, 198) + "-2"}},
        {"a numbered name taken by a title", {"viaje-2", "viaje", "viaje"}, {"viaje-2", "viaje", "viaje-3"}},
        {"an empty name is WordPress's to choose", {"", "", "a"}, {"", "", "a"}},
    };
    for (const Case& c : cases) {
        // One object for each case, so a name collides only with earlier names of the same case.
        UniquePostNames names;
        std::vector<std::string> given;
        for (const std::string& wanted : c.wanted) given.push_back(names.give(wanted));
        EXPECT_EQ(given, c.given) << c.what;
    }
}

// What WordPress 6.1 stored for these names, imported one after another
// into an empty site (wp_insert_post with post_name given); a post that
// does not arrive takes no name.
TEST(StoredPostNames, AsWordPressStoresThemInFileOrder) {
    const std::string x200(200, 'x'), x250(250, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> written;
        std::vector<bool> arrives;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"unique names stay", {"viaje", "viaje-2", "otro"}, {true, true, true}, {"viaje", "viaje-2", "otro"}},
        {"feed names are numbered, and push the next along", {"feed", "feed-2", "rdf", "rss", "rss2", "atom", "embed", "feedx"},
         {true, true, true, true, true, true, true, true},
         {"feed-2", "feed-2-2", "rdf-2", "rss-2", "rss2-2", "atom-2", "embed-2", "feedx"}},
        {"a numbered try is not checked against feed names", {"feed-2", "feed"}, {true, true}, {"feed-2", "feed-3"}},
        {"a long name is cut to 200, and a numbered one cut again", {x250, x200, x200.substr(0, 198) + "-2"},
         {true, true, true}, {x200, x200.substr(0, 198) + "-2", x200.substr(0, 198) + "-3"}},
        {"a post that does not arrive frees its name", {"feed", "feed-2", "viaje"}, {false, true, false},
         {"", "feed-2", ""}},
        {"an empty name is WordPress's to choose", {"", "a"}, {true, true}, {"", "a"}},
    };
    // A false in arrives gives that post an empty stored name and leaves its wanted name free for
    // a later post, as "feed-2" in the fifth case shows.
    for (const Case& c : cases) EXPECT_EQ(storedPostNames(c.written, c.arrives), c.stored) << c.what;
}

TEST(UniquePostNames, ManyEqualTitlesStayDistinctAndCheap) {
    UniquePostNames names;
    // The i-th equal title gets the suffix -i, so the third is titulo-3, with no number skipped
    // across 20000 calls.
    for (int i = 1; i <= 20000; ++i) {
        ASSERT_EQ(names.give("titulo"), i == 1 ? "titulo" : "titulo-" + std::to_string(i));
    }
}

TEST(PostNameAsSaved, CutsAt200AndDropsTheDashesEndingIt) {
    const std::string x199(199, 'x');
    // x199 plus "-2" is 201 bytes; cutting at 200 leaves a trailing dash, which is dropped, giving
    // x199.
    EXPECT_EQ(postNameAsSaved(x199 + "-2"), x199);
    EXPECT_EQ(postNameAsSaved(x199 + "a-"), x199 + "a");
    EXPECT_EQ(postNameAsSaved("abc"), "abc");
    // With a limit of 4, "abc-de" is cut to "abc-" and then loses its ending dash.
    EXPECT_EQ(truncatedPostName("abc-de", 4), "abc");
}

}  // namespace
