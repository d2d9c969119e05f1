#ifndef ROZOVURAR_DRIVER_RUN_H
#define ROZOVURAR_DRIVER_RUN_H

#include <ostream>
#include <string>
#include <vector>

class ExportObserver;

// Exit statuses, so that a script can tell what happened.
enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitUsage = 2 };

// Runs the whole conversion. `arguments` are the command line, program name
// first; the console lines go to `console`. An `observer` is told what goes
// into the export as it is written (a progress display); the console lines
// stay the same.
int runConverter(const std::vector<std::string>& arguments, std::ostream& console,
                 ExportObserver* observer = nullptr);

#endif
