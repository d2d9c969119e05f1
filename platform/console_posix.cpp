#include "platform/console.h"

// Terminals here take the program's bytes as they are.
void showUtf8OnConsole() {}
