#include "check/library_check.h"

#include <string>

#include "check/shown_text.h"
#include "export/attachment_items.h"
#include "export/post_items.h"

namespace {

std::string refusal(const UploadFile& file) {
    switch (file.judged.entry) {
    case LibraryEntry::empty:
        return "está vacío";
    case LibraryEntry::notAnImage:
        return "tiene extensión de imagen pero no es una imagen que WordPress reconozca";
    default:
        return "es de un tipo que WordPress no admite";
    }
}

}  // namespace

void noteSiteUploads(ExtractSeen& seen, const SiteExport& site) {
    const std::unordered_set<std::string> replacements = importerReplacements(site.uploads);
    for (const UploadFile& file : site.uploads.all) {
        if (file.firstPost == UploadFile::noPost) continue;
        const std::string shown = "upload/" + nameInUtf8(file.path);
        const TitleSource title = titleOfRecord(site.plan->posts[file.firstPost].article);
        const auto add = [&](FindingKind kind, const std::string& detail) {
            addFinding(seen, itemFindingList, kind, shown, title, detail);
        };
        if (brokenByImporter(file, replacements)) {
            add(FindingKind::uploadReplaced,
                "el importador cambia " + file.url +
                    " en el texto de las entradas al sustituir la dirección de otra imagen: no lleva a ningún fichero");
        }
        if (!file.found) {
            add(FindingKind::imageMissing,
                "apunta a upload pero el fichero no está en el directorio upload del extracto: " + file.url +
                    " no lleva a ningún fichero");
        } else if (!mayEnterLibrary(file.judged)) {
            add(FindingKind::libraryRefuses, "no entra en la biblioteca de medios: " + refusal(file) +
                                                 "; se sigue viendo en " + file.url);
        } else if (file.judged.entry == LibraryEntry::noExtension) {
            add(FindingKind::libraryUnsure, "no tiene extensión: entra en la biblioteca si el servidor anuncia un "
                                            "tipo que WordPress admite; si no, se sigue viendo en " +
                                                file.url);
        } else if (file.judged.entry == LibraryEntry::byContent) {
            add(FindingKind::libraryUnsure, "WordPress comprueba su contenido: entra en la biblioteca si es del tipo "
                                            "que dice su extensión; si no, se sigue viendo en " +
                                                file.url);
        }
        if (file.inComments && writesAttachment(file)) {
            add(FindingKind::commentUpload, "un comentario lo enlaza en " + file.url +
                                                ": esa dirección no cambia al importar, conserve la carpeta subida");
        }
    }
}
