// Our page parser against htmlcxx's DOM parser on any input: the trees must
// agree node for node. Inputs are cut at their first zero byte, as pages are.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "parser/htmlcxx_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string difference = differenceFromHtmlcxx(std::string(reinterpret_cast<const char*>(data), size));
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
