#include <iostream>

#include "driver/run.h"

#ifdef _WIN32
#include "chars/utf16.h"
#include "platform/console.h"

int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    // A refused site address is explained with accents.
    showUtf8OnConsole();
    return runConverter(argumentsFromWide(argc, argv), std::cout);
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return runConverter({argv, argv + argc}, std::cout);
}
#endif
