#include <iostream>
#include <string>
#include <vector>

#include "driver/run.h"

#ifdef _WIN32
#include "chars/utf16.h"

// The wide command line, so that no name is lost to the console's code page.
int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8FromWide(argv[i]));
    return runConverter(arguments, std::cout);
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv, argv + argc);
    return runConverter(arguments, std::cout);
}
#endif
