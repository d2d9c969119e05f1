#include "check/run_check.h"

#include <new>

#include "check/check_extract.h"
#include "check/reports.h"
#include "platform/failure_messages.h"
#include "platform/local_zone.h"

int runCheck(const std::vector<std::string>& arguments, std::ostream& console) {
    const bool json = arguments.size() == 3 && arguments[1] == "--json";
    if (!(arguments.size() == 2 && arguments[1] != "--json") && !json) {
        console << "rozovurar-check - Informa de lo que llegaria a WordPress desde un extracto de Vorquia\n"
                << "   rozovurar-check [--json] <directorio_extracto>\n";
        console.flush();
        return checkUsage;
    }
    const std::string& directory = arguments.back();
    keepLocalZoneLoaded();
    try {
        const CheckReport report = checkExtract(directory);
        console << (json ? jsonReport(report) : textReport(report, directory)) << std::flush;
        return losesSomething(report) ? checkSomethingLost : checkNothingLost;
    } catch (const std::bad_alloc&) {
        // The check itself ran out of memory: it cannot say what is lost.
        console << "Error: " << messageFor(FailureKind::outOfMemory) << "\n" << std::flush;
        return checkSomethingLost;
    }
}
