#ifndef ROZOVURAR_EXPORT_SAVE_H
#define ROZOVURAR_EXPORT_SAVE_H

#include <string>

#include "export/export_observer.h"
#include "extract/article.h"
#include "platform/extract_files.h"

// Phase two: writes the export file `exportName` from the list, loading each
// article's page where its link names one inside the extract (see
// findLinkedFile), found with the `files` the scan used. With an
// `observer`, it is told what is written as it is (see ExportObserver).
// `siteAddress`: the site the export is made for (see ExportPlan).
void saveArticles(const ArticleList& list, ExtractFiles& files, const std::string& exportName,
                  ExportObserver* observer = nullptr, const std::string& siteAddress = "");

#endif
