/*
 * For every upload that some post uses, lists what the WordPress importer and media library would
 * do to it, naming the article of the first post that uses it. The importer's replacements are
 * worked out once over all uploads and then consulted file by file. Each file can get at most one
 * of imageMissing, libraryRefuses and libraryUnsure, and it can also get uploadReplaced and
 * commentUpload.
 */
#include "check/library_check.h"

#include <string>

#include "check/shown_text.h"
#include "export/attachment_items.h"
#include "export/post_items.h"

namespace {

// Spanish text for why the library refuses a file; the default branch covers every entry kind
// other than empty and notAnImage.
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

void noteSiteUploads(ReportBeingMade& made, const SiteExport& site) {
    const ImporterReplacements replacements = importerReplacements(site.uploads);
    for (const UploadFile& file : site.uploads.all) {
        // Uploads that no post refers to are skipped, so every finding below has a post whose
        // article it can name.
        if (file.firstPost == UploadFile::noPost) continue;
        const std::string shown = "upload/" + nameInUtf8(file.path);
        // Findings name the article of the first post that uses the file, even when later posts
        // use it too.
        const TitleSource title = titleOfRecord(site.plan->posts[file.firstPost].article);
        const auto add = [&](FindingKind kind, const std::string& detail) {
            addFinding(made, itemFindingList, kind, shown, title, detail);
        };
        // Non-null when the importer's replacement of another upload's address also changes this
        // file's address; that upload is the one named in the message.
        const UploadFile* breaking = brokenByImporter(file, replacements);
        // The wording depends on whether the file enters the library as an attachment: if so, its
        // address is swapped for the other image's; if not, it is left altered and leads to no
        // file.
        if (const UploadFile* image = breaking) {
            add(FindingKind::uploadReplaced,
                writesAttachment(file)
                    ? "su dirección " + file.url + " es la de upload/" + nameInUtf8(image->path) +
                          " sin su extensión, y el importador la sustituye por la de esa imagen en la biblioteca: "
                          "en el texto de las entradas deja de llevar a este fichero"
                    : "no entra en la biblioteca y su dirección " + file.url + " empieza como la de upload/" +
                          nameInUtf8(image->path) +
                          ", que el importador sustituye en el texto de las entradas: queda cambiada y no lleva a "
                          "ningún fichero");
        }
        // The three branches exclude each other: a missing file gets no library finding, and an
        // accepted file gets none of the three.
        if (!file.found) {
            add(FindingKind::imageMissing,
                "apunta a upload pero el fichero no está en el directorio upload del extracto: " + file.url +
                    " no lleva a ningún fichero");
        } else if (!mayEnterLibrary(file.judged)) {
            // Where it is left: what the importer makes of its address, or
            // the uploaded folder, which shows nothing of an empty file.
            const std::string left = breaking ? "; su dirección " + file.url + " queda cambiada al importar"
                                     : file.judged.entry == LibraryEntry::empty
                                         ? "; en " + file.url + " no hay nada que ver"
                                         : "; se sigue viendo en " + file.url;
            add(FindingKind::libraryRefuses, "no entra en la biblioteca de medios: " + refusal(file) + left);
        } else if (file.judged.entry != LibraryEntry::accepted) {
            // Asks what would happen if the library refused this file, because its acceptance is
            // not yet decided.
            const UploadFile* image = brokenIfRefused(file, replacements);
            const std::string otherwise =
                image ? "; si no, el importador cambia su dirección al sustituir la de upload/" +
                            nameInUtf8(image->path) + ", con la que empieza: " + file.url + " deja de valer"
                      : "; si no, se sigue viendo en " + file.url;
            add(FindingKind::libraryUnsure, (file.judged.entry == LibraryEntry::noExtension
                                                 ? "no tiene extensión: entra en la biblioteca si el servidor anuncia "
                                                   "un tipo que WordPress admite"
                                                 : "WordPress comprueba su contenido: entra en la biblioteca si es del "
                                                   "tipo que dice su extensión") +
                                                otherwise);
        }
        // Checked on its own, after the others: a file linked from a comment can also have any of
        // the findings above.
        if (file.inComments && writesAttachment(file)) {
            add(FindingKind::commentUpload, "un comentario lo enlaza en " + file.url +
                                                ": esa dirección no cambia al importar, conserve la carpeta subida");
        }
    }
}
