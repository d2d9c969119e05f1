#include "check/findings.h"

const std::vector<KindInfo>& findingKinds() {
    static const std::vector<KindInfo> kinds = {
        {FindingKind::blockNotRead, "block-not-read", true, "Bloques de artículo que no se leen"},
        {FindingKind::blockSkipped, "block-skipped", true, "Bloques de artículo descartados"},
        {FindingKind::pageMissing, "page-missing", true, "Páginas de artículo que faltan"},
        {FindingKind::linkOutside, "link-outside", true, "Enlaces que salen del extracto"},
        {FindingKind::linkRepaired, "link-repaired", false, "Enlaces reparados"},
        {FindingKind::listingsMerged, "listings-merged", false, "Páginas listadas con otro título o fecha"},
        {FindingKind::borrowedTags, "borrowed-tags", false, "Etiquetas tomadas de un bloque posterior"},
        {FindingKind::borrowedDate, "borrowed-date", false, "Fechas tomadas de un bloque posterior"},
        {FindingKind::noDate, "no-date", false, "Artículos sin fecha"},
        {FindingKind::datePartial, "date-partial", false, "Fechas leídas a medias"},
        {FindingKind::dateCarried, "date-carried", false, "Fechas corregidas"},
        {FindingKind::nicenameSuffixed, "nicename-suffixed", false, "Categorías y etiquetas con nicename numerado"},
        {FindingKind::bodyMissing, "body-missing", true, "Artículos sin texto"},
        {FindingKind::bodyLarge, "body-large", false, "Artículos de más de 10 MB"},
        {FindingKind::commentNotRead, "comment-not-read", true, "Comentarios que no se leen"},
        {FindingKind::commentNoAuthor, "comment-no-author", false, "Comentarios sin autor"},
        {FindingKind::imageMissing, "image-missing", false, "Imágenes que faltan en upload"},
        {FindingKind::imageElsewhere, "image-elsewhere", false, "Imágenes de fuera del extracto"},
        {FindingKind::wordpressRefuses, "wordpress-refuses", true, "Lo que WordPress rechazará"},
        {FindingKind::wordpressMerges, "wordpress-merges", true, "Entradas que WordPress fundirá con otra"},
    };
    return kinds;
}

const KindInfo& infoOf(FindingKind kind) { return findingKinds()[static_cast<size_t>(kind)]; }

const std::string& fileOf(const CheckReport& report, const Finding& finding) { return report.files[finding.file]; }

const std::string& detailOf(const CheckReport& report, const Finding& finding) {
    return report.details[finding.detail];
}

std::string_view titleOf(const CheckReport& report, const Finding& finding) {
    switch (finding.title.source) {
        case TitleRef::Source::record: return report.records[finding.title.index].title;
        case TitleRef::Source::block: return report.blockTitles[finding.title.index];
        case TitleRef::Source::none: break;
    }
    return {};
}

std::string countOfUnlisted(const Finding& finding) {
    if (finding.more == 0) return std::string();
    return " (y " + std::to_string(finding.more) + " más como este en el mismo fichero)";
}

bool losesSomething(const CheckReport& report) {
    if (report.stop) return true;
    for (const Finding& finding : report.findings) {
        if (infoOf(finding.kind).loss) return true;
    }
    return false;
}
