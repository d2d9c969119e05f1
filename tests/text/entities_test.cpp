/*
 * Checks encodeEntities on pairs of input and expected output: empty text, ASCII markup and quotes
 * kept, each of the nine replaced bytes, other high bytes copied, an existing reference left as it
 * is, and a NUL inside the text.
 */
#include "text/entities.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodeEntities, NineSmallLettersAndSignsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Texto <b>normal</b> & \"comillas\" 'simples'", "Texto <b>normal</b> & \"comillas\" 'simples'"},
        {"\xe1\xe9\xed\xf3\xfa\xfc\xf1\xe7\xa1",
         "&aacute;&eacute;&iacute;&oacute;&uacute;&uuml;&ntilde;&ccedil;&iexcl;"},
        {"\xd1\xfa", "\xd1&uacute;"},
        {"\xc1\xc9\xcd\xd3\xda\xdc\xd1\xc7\xbf\xaa\xba\x80\xff", "\xc1\xc9\xcd\xd3\xda\xdc\xd1\xc7\xbf\xaa\xba\x80\xff"},
        {"caf&eacute; \xbfqu\xe9?", "caf&eacute; \xbfqu&eacute;?"},
        {std::string("a\0\xe1", 3), std::string("a\0&aacute;", 10)},
    };
    // The input is streamed after a failed check so that the report names the failing case.
    for (const auto& [input, expected] : cases) EXPECT_EQ(encodeEntities(input), expected) << input;
}

}  // namespace
