#include "check/reports.h"

#include "check/shown_text.h"

namespace {

void appendQuoted(std::string& out, const std::string& utf8) {
    out += '"';
    appendShown(out, utf8, Escapes::text);
    out += '"';
}

// "temas/Viajes.php.htm, artículo "Un paseo"" or just the file.
void appendPlace(std::string& out, const std::string& file, const std::string& article) {
    appendShown(out, file, Escapes::text);
    if (!article.empty()) {
        out += ", artículo ";
        appendQuoted(out, article);
    }
}

}  // namespace

std::string textReport(const CheckReport& report, const std::string& directory) {
    std::string out = "Comprobación del extracto ";
    appendQuoted(out, nameInUtf8(directory));
    out += "\n\n";

    const Summary& s = report.summary;
    out += "Resumen: " + std::to_string(s.categories) + " páginas de categoría, " + std::to_string(s.blocks) +
           " bloques de artículo, " + std::to_string(s.posts) + " entradas, " + std::to_string(s.comments) +
           " comentarios, " + std::to_string(s.tags) + " etiquetas distintas.\n";

    if (report.stop) {
        out += "Parada: el conversor se detendría en ";
        appendPlace(out, report.stop->file, report.stop->article);
        out += ", con \"Error: " + report.stop->message + "\" (la comprobación sigue hasta el final).\n";
    } else {
        out += "Parada: ninguna, el conversor llegaría al final.\n";
    }

    size_t losses = 0;
    for (const Finding& finding : report.findings) losses += infoOf(finding.kind).loss;
    out += "Hallazgos: pérdidas " + std::to_string(losses) + ", avisos " +
           std::to_string(report.findings.size() - losses) + ".\n";

    for (const KindInfo& kind : findingKinds()) {
        size_t count = 0;
        for (const Finding& finding : report.findings) count += finding.kind == kind.kind;
        if (count == 0) continue;
        out += "\n" + std::string(kind.heading) + " (" + kind.name + (kind.loss ? ", pérdida" : ", aviso") +
               "): " + std::to_string(count) + "\n";
        for (const Finding& finding : report.findings) {
            if (finding.kind != kind.kind) continue;
            out += "  ";
            appendPlace(out, finding.file, finding.article);
            out += ": ";
            appendShown(out, finding.detail, Escapes::text);
            out += "\n";
        }
    }

    out += losses || report.stop ? "\nResultado: al convertir se perdería algo de lo que se indica arriba.\n"
                                 : "\nResultado: todo llegaría a WordPress.\n";
    return out;
}
