#include "check/term_check.h"

#include "export/nicenames.h"
#include "export/wordpress_rules.h"

void TermCheck::termWritten(TermKind kind, bool inList, const std::string& read, std::string_view name,
                            const std::string& nicename) {
    const bool category = kind == TermKind::category;
    // A category is created from the list, a tag where it first
    // stands.
    if (category != inList) return;
    Terms& terms = category ? categories_ : tags_;
    if (terms.named.count(name) != 0) return;
    terms.named.emplace(terms.names.emplace_back(name));
    const FindingList list = category ? found_.pageOfCategory[read] : itemFindingList;
    const std::string file = category ? found_.pages[list].file : item_.categoryFile;
    const TitleSource article = titleOfRecord(category ? nullptr : item_.article);
    const auto add = [&](FindingKind found, const std::string& detail) {
        addFinding(made_, list, found, file, article, detail);
    };
    const std::string term = category ? "la categoría" : "la etiqueta";
    const std::string what = term + " \"" + std::string(name) + "\"";
    // wp_insert_category and wp_insert_term refuse a name that is
    // blank; one that becomes empty once cleaned is stored so. A
    // category is named by its page's file, a tag by page text.
    std::string arrives;
    // The importer hands wp_insert_term a new tag's name unslashed.
    const std::string given = category ? std::string(name) : unslashed(name);
    if (trimmedAsWordPress(given).empty()) {
        add(FindingKind::wordpressRefuses,
            category ? "la categoría no tiene nombre: WordPress no la crea y sus entradas la pierden"
                     : "la etiqueta no tiene nombre: WordPress no la crea");
    } else if (!termNameArrivesAsWritten(given, !category, arrives) || given != name) {
        add(FindingKind::wordpressAlters,
            what + (trimmedAsWordPress(arrives).empty() ? " llega a WordPress sin nombre"
                                                        : " llega a WordPress como \"" + arrives + "\""));
    }
    // Measured as stored: each "&" is kept as "&amp;".
    const size_t stored = utf8Characters(termNameAsStored(given));
    if (stored > wordpress::mostTermNameCharacters) {
        add(FindingKind::wordpressTooLong, term + " tiene " + std::to_string(stored) +
                                               " caracteres una vez guardada: WordPress no admite más de 200 "
                                               "(\"Failed to import\")");
    }
    // A number can push a nicename past the 200 bytes sanitize_title
    // keeps; cut there, it may be one already held, which the
    // importer's term_exists takes it for.
    if (nicename.size() > wordpress::mostTermNameCharacters && stored <= wordpress::mostTermNameCharacters) {
        const std::string slug = wordpress::slugAsCut(nicename);
        const auto holder = terms.holderOf.find(slug);
        if (holder == terms.holderOf.end()) {
            terms.holderOf.emplace(slug, std::string(name));
        } else {
            add(FindingKind::wordpressTooLong,
                term + " tendría un nombre corto (nicename) de " + std::to_string(nicename.size()) +
                    " caracteres, que WordPress corta a 200: no la crea ni avisa, y archiva sus entradas en "
                    "\"" + holder->second + "\", que ya lo tiene");
        }
    }
    if (!isNumbered(nicename)) {
        terms.holderOf.emplace(nicename, std::string(name));
        return;
    }
    add(FindingKind::nicenameSuffixed, what + " se llama " + nicename + " para no fundirse con \"" +
                                           terms.holderOf[nicename.substr(0, nicename.find('-'))] + "\"");
}

void TermCheck::valueWritten(Field field, std::string_view readBack) {
    if (field != Field::title) return;
    if (holdsMarkup(readBack)) {
        add(FindingKind::wordpressAlters, item_.file,
            "el título llega a WordPress como HTML (\"" + std::string(readBack.substr(0, 200)) +
                "\"): lo que en la página se lee como texto, el sitio lo muestra como marcas");
    }
}
