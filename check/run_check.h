#ifndef ROZOVURAR_CHECK_RUN_CHECK_H
#define ROZOVURAR_CHECK_RUN_CHECK_H

#include <ostream>
#include <string>
#include <vector>

// Exit statuses of the check.
enum CheckStatus { checkNothingLost = 0, checkSomethingLost = 1, checkUsage = 2 };

// Runs rozovurar-check: `arguments` are the command line, program name
// first; the report goes to `console`.
int runCheck(const std::vector<std::string>& arguments, std::ostream& console);

#endif
