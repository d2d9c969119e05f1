#include "export/save.h"

#include <vector>

#include "export/export_writer.h"
#include "export/post_items.h"
#include "extract/linked_file.h"
#include "platform/failure.h"
#include "platform/extract_files.h"
#include "platform/file_identity.h"
#include "platform/text_file.h"

namespace {

// The export file replaces the file its name ends at, so it must not be one
// of the pages still to be read (nor a category page, read in phase one).
void refuseToOverwriteInput(const std::vector<LinkedFile>& pages, const std::vector<FileIdentity>& categoryPages,
                            const std::string& exportName) {
    FileIdentity target;
    if (!identifyFile(exportName, target)) return;
    for (const FileIdentity& identity : categoryPages) {
        if (identity == target) throw Failure(FailureKind::cannotOpenExport);
    }
    for (const LinkedFile& page : pages) {
        if (page.found && page.identity == target) throw Failure(FailureKind::cannotOpenExport);
    }
}

}  // namespace

void saveArticles(const ArticleList& list, const std::vector<FileIdentity>& categoryPages, ExtractFiles& files,
                  const std::string& exportName,
                  ExportObserver* observer, const std::string& siteAddress) {
    // All pages are found before the export file exists, so that it cannot
    // be taken for one of them.
    const ExportPlan plan = planExport(list, files, siteAddress);
    refuseToOverwriteInput(plan.pages, categoryPages, exportName);

    // Declared before the writer, so that it goes after it: what the writer
    // still holds when a failure unwinds lands in the file, which is then
    // dropped, the earlier export left as it was.
    TextFile file;
    if (!file.open(exportName)) throw Failure(FailureKind::cannotOpenExport);
    ExportWriter out(file, observer);
    writeExport(out, list, plan);
    out.flush();
    if (!file.close()) throw Failure(FailureKind::cannotWriteExport);
}
