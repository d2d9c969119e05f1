/*
 * Writes the check report as JSON, building each part in a string and then streaming it: the
 * summary, the stop or null, then one object per finding. A separate function writes the table of
 * kinds. Every text goes through the shared JSON escapes, and titles and details are cut in the
 * same way the text report cuts them.
 */
#include "check/reports.h"

#include "check/shown_text.h"

namespace {

// A whole JSON string value, quotes included, with no cut.
void appendString(std::string& out, const std::string& utf8) {
    out += '"';
    appendShown(out, utf8, Escapes::json);
    out += '"';
}

// ", "name": "", the value's opening quote written.
void openField(std::string& out, const char* name) {
    out += ", \"";
    out += name;
    out += "\": \"";
}

void appendField(std::string& out, const char* name, const std::string& utf8) {
    openField(out, name);
    appendShown(out, utf8, Escapes::json);
    out += '"';
}

// A title, cut as both reports cut it.
void appendTitleField(std::string& out, const std::string& utf8) {
    openField(out, "article");
    appendShownCut(out, utf8, Escapes::json);
    out += '"';
}

}  // namespace

void writeJsonReport(std::ostream& out, const CheckReport& report) {
    const Summary& s = report.summary;
    // The summary counts are numbers, so they are written unquoted.
    out << "{\"summary\": {\"categories\": " << s.categories << ", \"blocks\": " << s.blocks
        << ", \"posts\": " << s.posts << ", \"comments\": " << s.comments << ", \"tags\": " << s.tags
        << "},\n \"stop\": ";
    std::string line;
    // With no stop, the value is the JSON literal null.
    if (report.stop) {
        line = "{\"file\": ";
        appendString(line, report.stop->file);
        appendTitleField(line, report.stop->article);
        appendField(line, "message", report.stop->message);
        line += "}";
    } else {
        line = "null";
    }
    out << line << ",\n \"findings\": [";
    // The first finding gets no comma before it; every later one gets ",\n  ".
    const char* separator = "\n  ";
    for (const Finding& finding : report.findings) {
        const KindInfo& kind = infoOf(finding.kind);
        line = separator;
        line += "{\"kind\": \"" + std::string(kind.name) + "\", \"loss\": " + (kind.loss ? "true" : "false");
        appendField(line, "file", fileOf(report, finding));
        // The title is held in page bytes, so it is turned into quoted UTF-8 text before it is cut
        // and escaped.
        appendTitleField(line, quotedPageText(titleOf(report, finding)));
        openField(line, "detail");
        appendShownCut(line, detailOf(report, finding), Escapes::json);
        // The unlisted count is appended after the cut, inside the same quotes, so cutting never
        // removes it.
        line += countOfUnlisted(finding);
        line += "\"}";
        out << line;
        separator = ",\n  ";
    }
    // An empty list closes on the same line: "findings": []}.
    out << (report.findings.empty() ? "]}\n" : "\n ]}\n");
}

// Each kind's name, loss, heading and description, in report order; the example is not written.
void writeJsonKinds(std::ostream& out) {
    std::string line = "[";
    const char* separator = "\n ";
    for (const KindInfo& kind : findingKinds()) {
        line += separator;
        line += "{\"kind\": \"" + std::string(kind.name) + "\", \"loss\": " + (kind.loss ? "true" : "false");
        appendField(line, "heading", kind.heading);
        appendField(line, "description", kind.description);
        line += "}";
        separator = ",\n ";
    }
    out << line << "\n]\n";
}
