#ifndef ROZOVURAR_EXTRACT_EXTRACT_LAYOUT_H
#define ROZOVURAR_EXTRACT_EXTRACT_LAYOUT_H

#include <string_view>

// Where a Vorquia extract keeps what it holds, as the service saves it:
// one page per category, <extract>\temas\<category>.php.htm; the article
// pages their blocks link to; and the images under <extract>\upload\, which
// the pages beside the category folder link to as ../upload/<name>.
constexpr std::string_view categoryFolder = "temas";
constexpr std::string_view categorySuffix = ".php.htm";
constexpr std::string_view uploadFolder = "upload";
constexpr std::string_view uploadLinkPrefix = "../upload/";

#endif
