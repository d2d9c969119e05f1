#include "export/post_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What WordPress 6.1 stored for these names, imported one after another
// into an empty site (wp_insert_post with post_name given).
TEST(UniquePostNames, EachNameIsTheOneWordPressKeeps) {
    const std::string x200(200, 'x'), x250(250, 'x'), y199(199, 'y');
    struct Case {
        const char* what;
        std::vector<std::string> wanted, given;
    };
    const Case cases[] = {
        {"equal titles on other days", {"viaje", "viaje", "otro", "viaje"}, {"viaje", "viaje-2", "otro", "viaje-3"}},
        {"feed names the site's feeds", {"feed", "feed", "atom", "rdf", "rss", "embed", "feedx"},
         {"feed-2", "feed-3", "atom-2", "rdf-2", "rss-2", "embed-2", "feedx"}},
        {"a long name is cut to 200", {x250, x250, x200}, {x200, x200.substr(0, 198) + "-2", x200.substr(0, 198) + "-3"}},
        {"a number pushes a name past 200", {y199, y199}, {y199, y199.substr(0, 198) + "-2"}},
        {"an empty name is WordPress's to choose", {"", "", "a"}, {"", "", "a"}},
    };
    for (const Case& c : cases) {
        UniquePostNames names;
        std::vector<std::string> given;
        for (const std::string& wanted : c.wanted) given.push_back(names.give(wanted));
        EXPECT_EQ(given, c.given) << c.what;
    }
}

TEST(UniquePostNames, ManyEqualTitlesStayDistinctAndCheap) {
    UniquePostNames names;
    for (int i = 1; i <= 20000; ++i) {
        ASSERT_EQ(names.give("titulo"), i == 1 ? "titulo" : "titulo-" + std::to_string(i));
    }
}

TEST(PostNameAsSaved, CutsAt200AndDropsTheDashesEndingIt) {
    const std::string x199(199, 'x');
    EXPECT_EQ(postNameAsSaved(x199 + "-2"), x199);
    EXPECT_EQ(postNameAsSaved(x199 + "a-"), x199 + "a");
    EXPECT_EQ(postNameAsSaved("abc"), "abc");
    EXPECT_EQ(truncatedPostName("abc-de", 4), "abc");
}

}  // namespace
