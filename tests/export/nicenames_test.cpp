/*
 * Checks that a shared Nicenames table, asked through nicenameOf, gives names differing only in
 * ASCII letter case one nicename. Each other name that folds to a slug already taken gets the next
 * free number, counted in the order names are first asked.
 */
#include "export/nicenames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Nicenames, DistinctNamesGetDistinctNicenamesInTheOrderAsked) {
    struct Case { std::vector<std::string> names, nicenames; };
    const Case cases[] = {
        {{"Fotos 2007", "Fotos 2008"}, {"fotosxxxxx", "fotosxxxxx-2"}},
        {{"Axo", "A\xf1o"}, {"axo", "axo-2"}},
        // Only ASCII letters fold: N with tilde in either case is another name.
        {{"A\xf1o", "A\xd1O", "a\xf1O"}, {"axo", "axo-2", "axo"}},
        {{"Viajes", "viajes", "VIAJES"}, {"viajes", "viajes", "viajes"}},
        {{"Feria 2007", "Feria 2008", "Feria 2007", "Feria 2009", "feria 2008"},
         {"feriaxxxxx", "feriaxxxxx-2", "feriaxxxxx", "feriaxxxxx-3", "feriaxxxxx-2"}},
        {{"x1", "x2", "xx", "x3"}, {"xx", "xx-2", "xx-3", "xx-4"}},
        {{"", "uno", ""}, {"", "uno", ""}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so numbering starts over and cases cannot collide.
        Nicenames nicenames;
        std::vector<std::string> got;
        for (const std::string& name : c.names) got.push_back(nicenameOf(nicenames, name));
        EXPECT_EQ(got, c.nicenames) << c.names.front();
    }
}

TEST(Nicenames, ManyNamesOnOneSlugStayDistinct) {
    Nicenames nicenames;
    for (int year = 1000; year < 6000; ++year) {
        // Every year folds to the one slug "xxxx": 1000 takes it bare and 1001 gets -2, so year y
        // gets y - 999.
        const std::string expected = year == 1000 ? "xxxx" : "xxxx-" + std::to_string(year - 999);
        ASSERT_EQ(nicenameOf(nicenames, std::to_string(year)), expected);
    }
}

}  // namespace
