#include "platform/console.h"

#include <windows.h>

void showUtf8OnConsole() { SetConsoleOutputCP(CP_UTF8); }
