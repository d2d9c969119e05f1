/*
 * Writes the text report in a fixed order: a heading naming the directory, the summary counts, the
 * stop, the loss and notice totals, the findings grouped by kind in findingKinds order, and a
 * closing verdict. Each finding is placed by file and title. The title starts as page bytes, is
 * trimmed by quotedPageText and cut by appendShownCut.
 */
#include "check/reports.h"

#include <string>

#include "check/shown_text.h"
#include "words/messages.h"

namespace {

// "temas/Viajes.php.htm, artículo "Un paseo"" or just the file; the title
// in UTF-8.
void appendPlace(std::string& out, const std::string& file, const std::string& article) {
    appendShown(out, file, Escapes::text);
    if (!article.empty()) {
        out += ", artículo \"";
        appendShownCut(out, article, Escapes::text);
        out += '"';
    }
}

// "1 entrada", "2 entradas".
std::string counted(size_t count, const char* one, const char* many) {
    // Only exactly one takes the singular: 0 gives "0 entradas".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void writeTextReport(std::ostream& out, const CheckReport& report, const std::string& directory) {
    std::string line = "Comprobación del extracto \"";
    // The directory is shown as a stored name would be: valid UTF-8 composed, other bytes read as
    // Windows-1252.
    appendShown(line, nameInUtf8(directory), Escapes::text);
    out << line << "\"\n\n";

    const Summary& s = report.summary;
    out << "Resumen: " << counted(s.categories, "página de categoría", "páginas de categoría") << ", "
        << counted(s.blocks, "bloque de artículo", "bloques de artículo") << ", "
        << counted(s.posts, "entrada", "entradas") << ", " << counted(s.comments, "comentario", "comentarios") << ", "
        << counted(s.tags, "etiqueta distinta", "etiquetas distintas") << ".\n";

    if (report.stop) {
        line = "Parada: el conversor se detendría en ";
        appendPlace(line, report.stop->file, report.stop->article);
        out << line << ", con \"" << errorPrefix << report.stop->message << "\" (la comprobación sigue hasta el final).\n";
    } else {
        out << "Parada: ninguna, el conversor llegaría al final.\n";
    }

    size_t losses = 0;
    // `loss` adds as 0 or 1, so five findings with two losses print "pérdidas 2, avisos 3".
    for (const Finding& finding : report.findings) losses += infoOf(finding.kind).loss;
    out << "Hallazgos: pérdidas " << losses << ", avisos " << report.findings.size() - losses << ".\n";

    // Each kind scans all findings again, and kinds with none are left out of the report.
    for (const KindInfo& kind : findingKinds()) {
        size_t count = 0;
        for (const Finding& finding : report.findings) count += finding.kind == kind.kind;
        if (count == 0) continue;
        out << "\n" << kind.heading << " (" << kind.name << (kind.loss ? ", pérdida" : ", aviso") << "): " << count
            << "\n";
        for (const Finding& finding : report.findings) {
            if (finding.kind != kind.kind) continue;
            line = "  ";
            appendPlace(line, fileOf(report, finding), quotedPageText(titleOf(report, finding)));
            line += ": ";
            appendShownCut(line, detailOf(report, finding), Escapes::text);
            out << line << countOfUnlisted(finding) << "\n";
        }
    }

    const size_t notices = report.findings.size() - losses;
    // A stop alone gives the loss verdict even with no loss finding; otherwise notices decide
    // between the other two lines.
    if (losses || report.stop) {
        out << "\nResultado: al convertir se perdería algo de lo que se indica arriba.\n";
    } else if (notices == 0) {
        out << "\nResultado: todo llegaría a WordPress.\n";
    } else {
        out << "\nResultado: todo llegaría a WordPress; " << notices
            << (notices == 1 ? " aviso que conviene leer.\n" : " avisos que conviene leer.\n");
    }
}
