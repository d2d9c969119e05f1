/*
 * Builds a site export's state from its plan: copies the address, derives the upload folder, and
 * binds the uploads to the plan's files.
 */
#include "export/site_export.h"

#include "export/post_items.h"
#include "export/site_address.h"

SiteExport::SiteExport(const ExportPlan& plan)
    : plan(&plan),
      address(plan.siteAddress),
      uploadFolder(siteUploadFolder(plan.siteAddress)),
      uploads(*plan.files, uploadFolder) {}

SiteExport::~SiteExport() = default;
