#ifndef ROZOVURAR_CHECK_REPORTS_H
#define ROZOVURAR_CHECK_REPORTS_H

#include <ostream>
#include <string>

#include "check/findings.h"

// The report for a reader: the summary, the stop, then the findings
// grouped by kind. `directory` is the extract as the user named it.
void writeTextReport(std::ostream& out, const CheckReport& report, const std::string& directory);

// The same as one JSON object: {"summary": ..., "stop": ..., "findings": [...]}.
void writeJsonReport(std::ostream& out, const CheckReport& report);

// Every kind a finding can be of, in report order, as one JSON array of
// {"kind", "loss", "heading", "description"}: what a page shows beside the
// JSON report.
void writeJsonKinds(std::ostream& out);

#endif
