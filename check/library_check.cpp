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

// Where the posts still find a file the library does not take: in the
// folder the user uploaded, unless the importer's replacement broke its
// address (told apart as a loss).
std::string stays(const UploadFile& file, const UploadFile* brokenBy) {
    if (brokenBy) return "; su dirección " + file.url + " queda rota al importar (véase \"upload-replaced\")";
    if (file.judged.entry == LibraryEntry::empty) return "; en " + file.url + " queda el fichero vacío que usted suba";
    const char* when = mayEnterLibrary(file.judged) ? "; si no, " : "; ";
    return when + std::string("se sigue viendo en ") + file.url;
}

}  // namespace

void noteSiteUploads(ExtractSeen& seen, const SiteExport& site) {
    const ImporterReplacements replacements = importerReplacements(site.uploads);
    for (const UploadFile& file : site.uploads.all) {
        if (file.firstPost == UploadFile::noPost) continue;
        const std::string shown = "upload/" + nameInUtf8(file.path);
        const TitleSource title = titleOfRecord(site.plan->posts[file.firstPost].article);
        const auto add = [&](FindingKind kind, const std::string& detail) {
            addFinding(seen, itemFindingList, kind, shown, title, detail);
        };
        const UploadFile* image = brokenByImporter(file, replacements);
        if (image) {
            add(FindingKind::uploadReplaced, "no entra en la biblioteca y su dirección " + file.url +
                                                 " empieza como la de upload/" + nameInUtf8(image->path) +
                                                 ", que el importador sustituye en el texto de las entradas: "
                                                 "queda cambiada y no lleva a ningún fichero");
        }
        if (!file.found) {
            add(FindingKind::imageMissing,
                "apunta a upload pero el fichero no está en el directorio upload del extracto: " + file.url +
                    " no lleva a ningún fichero");
        } else if (!mayEnterLibrary(file.judged)) {
            add(FindingKind::libraryRefuses, "no entra en la biblioteca de medios: " + refusal(file) + stays(file, image));
        } else if (file.judged.entry == LibraryEntry::noExtension) {
            add(FindingKind::libraryUnsure, "no tiene extensión: entra en la biblioteca si el servidor anuncia un "
                                            "tipo que WordPress admite" + stays(file, image));
        } else if (file.judged.entry == LibraryEntry::byContent) {
            add(FindingKind::libraryUnsure, "WordPress comprueba su contenido: entra en la biblioteca si es del tipo "
                                            "que dice su extensión" + stays(file, image));
        }
        if (file.inComments && writesAttachment(file)) {
            add(FindingKind::commentUpload, "un comentario lo enlaza en " + file.url +
                                                ": esa dirección no cambia al importar, conserve la carpeta subida");
        }
    }
}
