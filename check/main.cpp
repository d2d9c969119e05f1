/*
 * Runs the check on the command-line arguments and returns its result as the exit code, with the
 * report going to standard output; on Windows the arguments arrive as wide characters.
 */
#include <iostream>

#include "check/run_check.h"
#include "platform/console.h"

#ifdef _WIN32
#include "chars/utf16.h"

int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    showUtf8OnConsole();
    return runCheck(argumentsFromWide(argc, argv), std::cout);
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return runCheck({argv, argv + argc}, std::cout);
}
#endif
