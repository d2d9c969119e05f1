#ifndef ROZOVURAR_PLATFORM_CONSOLE_H
#define ROZOVURAR_PLATFORM_CONSOLE_H

// Asks the console to show the UTF-8 the program writes (Windows consoles
// start in an OEM code page); nothing to do elsewhere.
void showUtf8OnConsole();

#endif
