#ifndef ROZOVURAR_DRIVER_RUN_H
#define ROZOVURAR_DRIVER_RUN_H

#include <ostream>
#include <string>
#include <vector>

// Exit statuses, so that a script can tell what happened.
enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitUsage = 2 };

// Runs the whole conversion. `arguments` are the command line, program name
// first; the console lines go to `console`.
int runConverter(const std::vector<std::string>& arguments, std::ostream& console);

#endif
