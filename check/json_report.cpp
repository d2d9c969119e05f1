#include "check/reports.h"

#include "check/shown_text.h"

namespace {

void appendString(std::string& out, const std::string& utf8) {
    out += '"';
    appendShown(out, utf8, Escapes::json);
    out += '"';
}

void appendField(std::string& out, const char* name, const std::string& utf8) {
    out += ", \"";
    out += name;
    out += "\": ";
    appendString(out, utf8);
}

}  // namespace

void writeJsonReport(std::ostream& out, const CheckReport& report) {
    const Summary& s = report.summary;
    out << "{\"summary\": {\"categories\": " << s.categories << ", \"blocks\": " << s.blocks
        << ", \"posts\": " << s.posts << ", \"comments\": " << s.comments << ", \"tags\": " << s.tags
        << "},\n \"stop\": ";
    std::string line;
    if (report.stop) {
        line = "{\"file\": ";
        appendString(line, report.stop->file);
        appendField(line, "article", report.stop->article);
        appendField(line, "message", report.stop->message);
        line += "}";
    } else {
        line = "null";
    }
    out << line << ",\n \"findings\": [";
    const char* separator = "\n  ";
    for (const Finding& finding : report.findings) {
        const KindInfo& kind = infoOf(finding.kind);
        line = separator;
        line += "{\"kind\": \"" + std::string(kind.name) + "\", \"loss\": " + (kind.loss ? "true" : "false");
        appendField(line, "file", finding.file);
        appendField(line, "article", finding.article);
        appendField(line, "detail", finding.detail);
        line += "}";
        out << line;
        separator = ",\n  ";
    }
    out << (report.findings.empty() ? "]}\n" : "\n ]}\n");
}
