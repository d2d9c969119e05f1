#include "check/media_check.h"

#include <set>
#include <vector>

#include "chars/ascii.h"
#include "check/library_check.h"
#include "check/shown_text.h"
#include "check/upload_link_check.h"
#include "export/post_names.h"
#include "export/wordpress_rules.h"
#include "extract/extract_layout.h"
#include "extract/linked_file.h"
#include "platform/directory.h"
#include "platform/paths.h"

namespace {

const char* whyLeftAsItIs(Repointing how) {
    switch (how) {
        case Repointing::notLowerCaseTag:
            return "la etiqueta <IMG> no se reescribe: la imagen sigue apuntando a su origen";
        case Repointing::noLowerCaseAttribute: return "la imagen no tiene atributo src en minúsculas: no se reescribe";
        case Repointing::notIntoUpload:
        case Repointing::repointed: break;
    }
    static const std::string notIntoUpload =
        "la imagen no apunta a \"" + std::string(uploadLinkPrefix) + "\": se deja como está";
    return notIntoUpload.c_str();
}

// Why a link to post `post` of an export made for a site is left as
// written: WordPress may store the post under another name than the
// export gives it.
std::string whyRenamed(const ExportPlan& plan, size_t post) {
    const std::string& written = plan.postNames[post];
    if (written.size() > wordpress::mostPostNameCharacters) {
        return ", cuyo nombre corto (post_name) pasa de 200 caracteres";
    }
    // Whether it is renamed can hang on earlier posts WordPress may merge
    // or refuse.
    const bool sure = plan.storedNames[post] != written && plan.storedNamesOfKeptOnly[post] != written;
    const std::string& stored =
        plan.storedNames[post] != written ? plan.storedNames[post] : plan.storedNamesOfKeptOnly[post];
    const std::string why =
        std::string(", que WordPress ") + (sure ? "guarda" : "puede guardar") + " como \"" + stored + "\" (";
    if (reservedPostName(written)) return why + "reserva \"" + written + "\" para sus propias direcciones)";
    return why + "\"" + written + "\" " + (sure ? "ya es" : "puede ser") + " de otra entrada)";
}

}  // namespace

MediaCheck::MediaCheck(ItemCheckState& state, const ExportPlan& plan)
    : ItemRoom(state), plan_(plan), files_(state.files), articlePages_(plan) {}

void MediaCheck::itemStarting(const Post& post, const LinkedFile& page) {
    if (page.found && page.repaired) noteRepairedLink(post.article->link);
    std::set<std::string_view> links;
    for (const Article* later : post.repairedLater) {
        if (links.insert(later->link).second) noteRepairedLink(later->link);
    }
}

void MediaCheck::imageRebuilt(const ElementIterator& image, Repointing how, std::string_view value) {
    if (how == Repointing::repointed) {
        // For a site, each file is judged once the export is over.
        if (settings_.siteAddress.empty()) checkUploadFile(uploadNameAsRead(value), "la imagen");
        return;
    }
    // One into upload left relative is told as broken, not as coming
    // from elsewhere.
    if (leftRelativeIntoUpload(image)) return;
    // Named by its source, cut short: a data: source may hold the
    // whole image.
    constexpr size_t longest = 200;
    std::string file = pageTextInUtf8(value.substr(0, longest));
    if (value.size() > longest) file += "…";
    add(FindingKind::imageElsewhere, file, whyLeftAsItIs(how));
}

void MediaCheck::linkRebuilt(Repointing how, std::string_view value) {
    if (how == Repointing::repointed) {
        if (settings_.siteAddress.empty()) checkUploadFile(uploadNameAsRead(value), "el enlace");
    } else if (settings_.siteAddress.empty() && isRelativeHref(value)) {
        // An export made for a site tells what it does with each
        // (articleLinkRebuilt).
        noteArticleLink(value);
    }
}

void MediaCheck::articleLinkRebuilt(const ArticleLink& link) {
    // One that names its post now needs nothing done.
    if (link.fate == ArticleLinkFate::rewritten) return;
    std::string why;
    if (link.fate == ArticleLinkFate::severalPosts) {
        why = "la página de varias entradas (sus enlaces solo difieren en mayúsculas o %XX)";
    } else {
        const Post& post = plan_.posts[link.post];
        // Cut short, so that the reason after it fits in what a
        // report shows of a detail.
        constexpr size_t longestTitle = 30;
        const std::string& title = post.article->title;
        const std::string target = "la entrada \"" + pageTextInUtf8(title.substr(0, longestTitle)) +
                                   (title.size() > longestTitle ? "…" : "") + "\"";
        switch (plan_.fates[link.post]) {
            case PostFate::merged: why = target + ", que WordPress funde con otra de igual título y fecha"; break;
            case PostFate::mayBeMerged:
                why = target + ", que WordPress funde con otra de igual título y fecha si aquella llega";
                break;
            case PostFate::mayBeRefused:
                why = target + ", de título en blanco, que WordPress no importa si tampoco tiene texto";
                break;
            case PostFate::pageMissing: why = target + ", cuya página no está en el extracto"; break;
            case PostFate::kept: why = target + whyRenamed(plan_, link.post); break;
        }
    }
    add(FindingKind::articleLink, item_.file,
        "el enlace \"" + pageTextInUtf8(link.href) + "\" lleva a " + why + ": se deja apuntando a la página antigua");
}

void MediaCheck::uploadReferenceLeftRelative(const ElementIterator& tag, const UploadReference& reference) {
    noteUploadLinkBroken(made_, item_.file, titleOfRecord(item_.article), tag, reference);
}

void MediaCheck::uploadsWritten(const SiteExport& site) { noteSiteUploads(made_, site); }

void MediaCheck::pageNotFound() {
    if (item_.page->climbs) {
        add(FindingKind::linkOutside, item_.file,
            "el enlace sube por encima del directorio del extracto: el conversor se detiene aquí");
    } else if (item_.page->outside) {
        add(FindingKind::linkOutside, item_.file,
            "el enlace lleva, por un enlace simbólico, a un fichero de fuera del directorio del "
            "extracto: el conversor se detiene aquí");
    } else {
        add(FindingKind::pageMissing, item_.file,
            "ningún fichero del extracto responde a este enlace: el conversor se detiene aquí");
    }
}

// A file re-pointed at WordPress's uploads by an image or a link
// (`what`): `rest` follows "../upload/".
void MediaCheck::checkUploadFile(const std::string& rest, const char* what) {
    const std::string inUpload = std::string(uploadFolder) + "/";
    const std::string name = inUpload + std::string(rest);
    if (!hasUploadDirectory()) {
        add(FindingKind::imageMissing, pageTextInUtf8(name), "el extracto no tiene directorio upload");
        return;
    }
    const LinkedFile file = findLinkedFile(files_, name);
    const std::string found =
        file.found ? shownFile(settings_, linkedFilePath(files_.native, name, file)) : std::string();
    if (climbsAbove(rest) || !equalsIgnoringAsciiCase(found.substr(0, inUpload.size()), inUpload)) {
        add(FindingKind::imageMissing, pageTextInUtf8(name),
            std::string(what) + " apunta a upload pero el fichero no está en el directorio upload del extracto");
        return;
    }
    // Found, but not by the name as written: only by its letters' case.
    const NativePath direct = directPathIn(files_.native, ExtractPath{name});
    if (!file.repaired && !file.foundPath.text.empty() && file.foundPath != direct &&
        equalsIgnoringAsciiCase(file.foundPath.text, direct.text)) {
        add(FindingKind::imageCase, pageTextInUtf8(name),
            std::string(what) + " apunta a " + pageTextInUtf8(name) + " pero el fichero se llama " + found +
                ": un servidor que distingue mayúsculas no lo encontrará");
    }
}

// A link in a text that names the page of a post of this export: in
// WordPress it keeps pointing at the old page. Told by the names alone,
// as the posts' links name their pages, so that a page of a hundred
// thousand links costs no question to the file system.
void MediaCheck::noteArticleLink(std::string_view href) {
    const std::string page = pageNameFrom(item_.article->link, href);
    if (page.empty() || !articlePages_.postOf(page)) return;
    add(FindingKind::articleLink, item_.file,
        "el enlace \"" + pageTextInUtf8(href) +
            "\" lleva a la página de otra entrada: en WordPress seguirá apuntando a la página antigua");
}

void MediaCheck::noteRepairedLink(const std::string& link) {
    add(FindingKind::linkRepaired, item_.file,
        "el enlace \"" + pageTextInUtf8(link) +
            "\" solo encuentra la página sin su parte \"#\" o \"?\" o con sus %XX descifrados");
}

// Every name an image is looked for by starts with upload: without that
// directory, no image is found, and none need be looked for.
bool MediaCheck::hasUploadDirectory() {
    if (!uploadKnown_) {
        NativePath upload;
        std::vector<DirectoryEntry> entries;
        hasUpload_ = findExtractDirectory(files_, ExtractPath{std::string(uploadFolder)}, upload) ==
                         ExtractEntry::found &&
                     listExtractDirectory(files_, upload, entries);
        uploadKnown_ = true;
    }
    return hasUpload_;
}
