#include "check/run_check.h"

#include <new>

#include "check/check_extract.h"
#include "check/check_state.h"
#include "check/reports.h"
#include "export/site_address.h"
#include "platform/local_zone.h"
#include "words/messages.h"

namespace {

// "rozovurar-check [--json] [--sitio ADDRESS] DIR", the options in either
// order; an option the check does not know is no directory. `site` views
// the address as given.
bool readCommandLine(const std::vector<std::string>& arguments, bool& json, const std::string*& site) {
    json = false;
    site = nullptr;
    if (arguments.size() < 2) return false;
    const size_t last = arguments.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        if (arguments[i] == "--json" && !json) {
            json = true;
        } else if (arguments[i] == "--sitio" && !site && i + 1 < last) {
            site = &arguments[++i];
        } else {
            return false;
        }
    }
    const std::string& directory = arguments[last];
    // An empty directory is read as the converter reads it: no categories.
    return directory.empty() || directory[0] != '-';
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
    const std::string* site = nullptr;
    if (!readCommandLine(arguments, json, site)) {
        console << checkUsageText;
        console.flush();
        return checkUsage;
    }
    std::string siteAddress, problem;
    if (site && !readSiteAddress(*site, siteAddress, problem)) {
        console << errorPrefix << problem << "\n" << checkUsageText;
        console.flush();
        return checkUsage;
    }
    const std::string& directory = arguments.back();
    keepLocalZoneLoaded();
    try {
        const CheckReport report = checkExtract(GivenPath{directory}, false, siteAddress);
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

