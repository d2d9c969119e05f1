#include "export/kept_posts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* day = "2008-07-10 08:00:00";
constexpr const char* nextDay = "2008-07-11 08:00:00";
constexpr const char* noDate = "0000-00-00 00:00:00";

TEST(PostFates, WhatPostExistsFindsBeforeEachPost) {
    using F = PostFate;
    struct Case {
        const char* what;
        std::vector<PlannedPost> posts;
        std::vector<PostFate> fates;
    };
    const Case cases[] = {
        {"same title, another day", {{"Viaje", day}, {"Viaje", nextDay}}, {F::kept, F::kept}},
        {"same title and date", {{"Viaje", day}, {"Viaje", day}, {"Viaje", day}}, {F::kept, F::merged, F::merged}},
        {"the database's collation", {{"Canción", day}, {"CANCION  ", day}, {"Ｃａｎｃｉóｎ", day}},
         {F::kept, F::merged, F::merged}},
        {"looked for unslashed", {{"C:fotos", day}, {"C:\\fotos", day}}, {F::kept, F::merged}},
        {"no date: dated at import", {{"Viaje", noDate}, {"Viaje", noDate}}, {F::kept, F::kept}},
        {"its page is missing", {{"Viaje", day, false}, {"Viaje", day}}, {F::pageMissing, F::kept}},
        // A blank title is refused with an empty text, which is known only
        // once its page is read.
        {"blank titles", {{" ", day}, {"0", day}, {"", nextDay}},
         {F::mayBeRefused, F::mayBeMerged, F::mayBeRefused}},
        // "0" finds any post of its date; a title finds a blank one only
        // if that one arrived, and once the later one arrives, one surely did.
        {"after a blank title", {{"0", day}, {"0\xe2\x80\x8b", day}, {"0\xe2\x80\x8b", day}, {"Otro", day}},
         {F::mayBeRefused, F::mayBeMerged, F::merged, F::kept}},
        {"a title PHP takes for empty finds any post of its date", {{"Viaje", day}, {"0", day}, {"", day}},
         {F::kept, F::merged, F::merged}},
    };
    for (const Case& c : cases) EXPECT_EQ(postFates(c.posts), c.fates) << c.what;
}

TEST(ExistingPosts, FindsTheFirstPostOfATitleAndDate) {
    ExistingPosts posts;
    posts.add("Viaje", day, 3);
    posts.add("viaje", day, 5);
    ASSERT_TRUE(posts.find("VIAJE", day));
    EXPECT_EQ(posts.find("VIAJE", day)->post, 3u);
    EXPECT_TRUE(posts.find("VIAJE", day)->sure);
    EXPECT_FALSE(posts.find("Viaje", nextDay));
    EXPECT_EQ(posts.find("", day)->post, 3u);
}

}  // namespace
