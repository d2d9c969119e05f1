// The page's module: the converter and the check in one, which the page's
// worker runs once per module. The first argument names the program, the
// rest is its command line:
//   rozovurar [--sitio <direccion>] <directorio_extracto> <fichero_wp>   the
//       converter, its console text exactly the program's; each export item
//       is told to the page (Module.onItem) as it starts;
//   rozovurar-check --json [--sitio <direccion>] <directorio_extracto>   the
//       check;
//   tipos   every kind of finding, with its heading and description (JSON);
//   sitio <direccion>   the address as both programs read it: printed as
//       they write it, status 0; or what is wrong with it, in their words,
//       and the usage status.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "check/reports.h"
#include "check/run_check.h"
#include "driver/run.h"
#include "export/export_observer.h"
#include "export/site_address.h"

EM_JS(void, tellItemStarting, (double index, double items), {
    if (Module.onItem) Module.onItem(index, items);
});

namespace {

class ItemProgress : public ExportObserver {
public:
    void itemsPlanned(size_t posts) override { items_ = posts; }
    void itemStarting(const Post&, const LinkedFile&, size_t index) override {
        tellItemStarting(static_cast<double>(index), static_cast<double>(items_));
    }

private:
    size_t items_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string program = arguments.empty() ? std::string() : arguments[0];
    if (program == "rozovurar-check") return runCheck(arguments, std::cout);
    if (program == "sitio") {
        std::string address, problem;
        const bool read = readSiteAddress(arguments.size() == 2 ? arguments[1] : std::string(), address, problem);
        std::cout << (read ? address : problem) << "\n";
        std::cout.flush();
        return read ? exitSuccess : exitUsage;
    }
    if (program == "tipos") {
        writeJsonKinds(std::cout);
        std::cout.flush();
        return 0;
    }
    ItemProgress progress;
    return runConverter(arguments, std::cout, &progress);
}
