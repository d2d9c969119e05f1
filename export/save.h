#ifndef ROZOVURAR_EXPORT_SAVE_H
#define ROZOVURAR_EXPORT_SAVE_H

#include <string>
#include <vector>

#include "export/export_observer.h"
#include "extract/article.h"
#include "platform/extract_files.h"
#include "platform/file_identity.h"

// Phase two: writes the export file `exportName` from the list, loading each
// article's page where its link names one inside the extract (see
// findLinkedFile), found with the `files` the scan used. With an
// `observer`, it is told what is written as it is (see ExportObserver).
// `siteAddress`: the site the export is made for (see ExportPlan).
// `categoryPages`: the identities of the category pages the scan read
// (see scanCategoryPages), which the export must not replace either.
void saveArticles(const ArticleList& list, const std::vector<FileIdentity>& categoryPages, ExtractFiles& files,
                  const std::string& exportName,
                  ExportObserver* observer = nullptr, const std::string& siteAddress = "");

#endif
