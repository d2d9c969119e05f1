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

std::string jsonReport(const CheckReport& report) {
    const Summary& s = report.summary;
    std::string out = "{\"summary\": {\"categories\": " + std::to_string(s.categories) +
                      ", \"blocks\": " + std::to_string(s.blocks) + ", \"posts\": " + std::to_string(s.posts) +
                      ", \"comments\": " + std::to_string(s.comments) + ", \"tags\": " + std::to_string(s.tags) +
                      "},\n \"stop\": ";
    if (report.stop) {
        out += "{\"file\": ";
        appendString(out, report.stop->file);
        appendField(out, "article", report.stop->article);
        appendField(out, "message", report.stop->message);
        out += "}";
    } else {
        out += "null";
    }
    out += ",\n \"findings\": [";
    const char* separator = "\n  ";
    for (const Finding& finding : report.findings) {
        const KindInfo& kind = infoOf(finding.kind);
        out += separator;
        out += "{\"kind\": \"" + std::string(kind.name) + "\", \"loss\": " + (kind.loss ? "true" : "false");
        appendField(out, "file", finding.file);
        appendField(out, "article", finding.article);
        appendField(out, "detail", finding.detail);
        out += "}";
        separator = ",\n  ";
    }
    out += report.findings.empty() ? "]}\n" : "\n ]}\n";
    return out;
}
