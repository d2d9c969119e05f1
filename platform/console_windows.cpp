#include "platform/console.h"

#include <cstdlib>

#include <windows.h>

namespace {

UINT codePageBefore = 0;

// The console outlives the program: it gets its own code page back.
void restoreCodePage() { SetConsoleOutputCP(codePageBefore); }

}  // namespace

void showUtf8OnConsole() {
    codePageBefore = GetConsoleOutputCP();
    if (codePageBefore == 0 || codePageBefore == CP_UTF8) return;
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(restoreCodePage);
}
