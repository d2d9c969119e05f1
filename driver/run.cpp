#include "driver/run.h"

#include <new>
#include <vector>

#include "export/save.h"
#include "export/site_address.h"
#include "extract/article.h"
#include "extract/category_scan.h"
#include "platform/extract_files.h"
#include "platform/local_zone.h"
#include "platform/paths.h"
#include "words/messages.h"

namespace {

// The progress line: one dot per category page parsed.
class ProgressDots : public CategoryScanObserver {
public:
    explicit ProgressDots(std::ostream& console) : console_(console) {}
    void pageParsed(const GivenPath&) override { console_ << '.' << std::flush; }

private:
    std::ostream& console_;
};

}  // namespace

int runConverter(const std::vector<std::string>& arguments, std::ostream& console, ExportObserver* observer) {
    // "rozovurar DIR FILE", or "rozovurar --sitio ADDRESS DIR FILE".
    const bool site = arguments.size() == 5 && arguments[1] == "--sitio";
    if (arguments.size() != 3 && !site) {
        console << converterUsageText;
        console.flush();
        return exitUsage;
    }
    std::string siteAddress, problem;
    if (site && !readSiteAddress(arguments[2], siteAddress, problem)) {
        console << errorPrefix << problem << "\n" << converterUsageText;
        console.flush();
        return exitUsage;
    }
    const GivenPath directory{arguments[arguments.size() - 2]};
    const std::string exportName = arguments.back();
    keepLocalZoneLoaded();

    try {
        ArticleList list;
        console << categorizingLine << std::flush;
        // Every phase finds the extract's files with this one.
        ExtractFiles files = extractFiles(directory);
        ProgressDots dots(console);
        const std::vector<FileIdentity> categoryPages = scanCategoryPages(list, files, dots);
        console << " OK\n";
        console << savingLine << std::flush;
        saveArticles(list, categoryPages, files, exportName, observer, siteAddress);
        console << " OK\n" << std::flush;
        return exitSuccess;
    } catch (const Failure& failure) {
        console << " ERROR\n" << errorPrefix << messageFor(failure.kind) << "\n" << std::flush;
    } catch (const std::bad_alloc&) {
        console << " ERROR\n" << errorPrefix << messageFor(FailureKind::outOfMemory) << "\n" << std::flush;
    }
    return exitFailure;
}
