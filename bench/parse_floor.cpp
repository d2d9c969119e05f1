// The floors the converter is measured against: reading every page of an
// extract (--read-only), or reading and parsing every page with htmlcxx
// alone, one page at a time, as the converter does. With --our-parser the
// pages are parsed with the converter's own parser instead: its share of a
// conversion.
#include <dirent.h>
#include <htmlcxx/html/ParserDom.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "parser/parsed_page.h"

namespace {

std::vector<std::string> pagesIn(const std::string& directory) {
    std::vector<std::string> pages;
    if (DIR* dir = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > 8 && name.compare(name.size() - 8, 8, ".php.htm") == 0) {
                pages.push_back(directory + "/" + name);
            }
        }
        closedir(dir);
    }
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: parse_floor <extract> [--read-only | --our-parser]\n";
        return 2;
    }
    const std::string extract = argv[1];
    const std::string mode = argc > 2 ? argv[2] : "";
    std::vector<std::string> pages = pagesIn(extract + "/temas");
    for (const std::string& page : pagesIn(extract)) pages.push_back(page);

    unsigned long long bytes = 0, nodes = 0;
    for (const std::string& path : pages) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        std::string text = content.str();
        // A page ends at its first zero byte, as the converter loads it.
        const size_t zero = text.find('\0');
        if (zero != std::string::npos) text.resize(zero);
        bytes += text.size();
        if (mode == "--our-parser") {
            nodes += ParsedPage(std::move(text)).size();
        } else if (mode != "--read-only") {
            htmlcxx::HTML::ParserDom parser;
            nodes += parser.parseTree(text).size();
        }
    }
    std::printf("%zu pages, %llu bytes, %llu nodes\n", pages.size(), bytes, nodes);
    return 0;
}
