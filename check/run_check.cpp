#include "check/run_check.h"

#include <new>

#include "check/check_extract.h"
#include "check/check_state.h"
#include "check/reports.h"
#include "export/messages.h"
#include "platform/local_zone.h"

namespace {

// "rozovurar-check DIR" or "rozovurar-check --json DIR"; an option the
// check does not know is no directory.
bool readCommandLine(const std::vector<std::string>& arguments, bool& json) {
    json = arguments.size() == 3 && arguments[1] == "--json";
    const std::string& directory = arguments.size() > 1 ? arguments.back() : std::string();
    const bool known = json || arguments.size() == 2;
    // An empty directory is read as the converter reads it: no categories.
    return known && (directory.empty() || directory[0] != '-');
}

// The check itself ran out of memory: it cannot say what is lost, only
// that it did not get through.
int reportUnfinished(std::ostream& console, bool json) {
    CheckReport unfinished;
    unfinished.stop = Stop{"", "", messageFor(FailureKind::outOfMemory), std::nullopt};
    if (json) {
        writeJsonReport(console, unfinished);
    } else {
        console << errorPrefix << unfinished.stop->message << "\n";
    }
    console.flush();
    return checkSomethingLost;
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& console) {
    if (arguments.size() == 2 && arguments[1] == "--version") {
        console << "rozovurar-check " << ROZOVURAR_VERSION << "\n";
        console.flush();
        return checkNothingLost;
    }
    bool json = false;
    if (!readCommandLine(arguments, json)) {
        console << checkUsageText;
        console.flush();
        return checkUsage;
    }
    const std::string& directory = arguments.back();
    keepLocalZoneLoaded();
    try {
        const CheckReport report = checkExtract(directory);
        if (json) {
            writeJsonReport(console, report);
        } else {
            writeTextReport(console, report, directory);
        }
        console.flush();
        return losesSomething(report) ? checkSomethingLost : checkNothingLost;
    } catch (const CheckOutOfMemory&) {
        return reportUnfinished(console, json);
    } catch (const std::bad_alloc&) {
        return reportUnfinished(console, json);
    }
}

