#include "text/slug.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeSlug, LettersLowerEverythingElseX) {
    const std::pair<std::string, std::string> cases[] = {
        {"Viajes", "viajes"},       {"VIAJES", "viajes"},   {"Cine 2008", "cinexxxxx"},
        {"M\xfasica", "mxsica"},    {"A\xf1o", "axo"},      {"\xc1rbol", "xrbol"},
        {"Semana-Santa", "semanaxsanta"}, {"a_b", "axb"},   {"", ""},
        {std::string("a\0b", 3), "axb"},
    };
    for (const auto& [name, slug] : cases) EXPECT_EQ(makeSlug(name), slug) << name;
}

}  // namespace
