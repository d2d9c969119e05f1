#include <iostream>
#include <string>
#include <vector>

#include "check/run_check.h"
#include "platform/console.h"

#ifdef _WIN32
#include "chars/utf16.h"

// The wide command line, so that no name is lost to the console's code page.
int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    showUtf8OnConsole();
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8FromWide(argv[i]));
    return runCheck(arguments, std::cout);
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    showUtf8OnConsole();
    std::vector<std::string> arguments(argv, argv + argc);
    return runCheck(arguments, std::cout);
}
#endif
