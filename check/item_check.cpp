// The second pass of a check: the converter's export written to nowhere,
// its writers telling the check what each item receives.
#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "chars/ascii.h"
#include "chars/windows1252.h"
#include "check/check_state.h"
#include "check/shown_text.h"
#include "export/export_observer.h"
#include "export/export_writer.h"
#include "export/output_step.h"
#include "export/post_items.h"
#include "extract/article_page.h"
#include "extract/comment_reader.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "text/entities.h"
#include "text/rebuild_html.h"
#include "text/slug.h"

namespace {

// libxml refuses a text node longer than this unless told --huge.
constexpr uint64_t largestPlainBody = 10000000;
// WordPress's "no date": it dates such a post at import.
const std::string zeroDate = "0000-00-00 00:00:00";

// The five numbers as they were read, in the post date's form: a date
// written otherwise was carried over to a real one. A negative number
// stands for no date that can be written.
std::string asRead(const PostDate& d) {
    std::string text;
    const auto append = [&text](int32_t value, size_t width, const char* after) {
        char digits[16];
        const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
        if (length < width) text.append(width - length, '0');
        text.append(digits, length);
        text += after;
    };
    if (d.year < 0 || d.month < 0 || d.day < 0 || d.hour < 0 || d.minute < 0) return "-";
    append(d.year, 4, "-");
    append(d.month, 2, "-");
    append(d.day, 2, " ");
    append(d.hour, 2, ":");
    append(d.minute, 2, ":00");
    return text;
}

std::string shownDate(const PostDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

// A title or term name trimmed as WordPress trims it.
std::string trimmedAsWordPress(std::string_view text) {
    const std::string_view blanks(" \t\n\r\v\0", 6);
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::string();
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// What an XML reader makes of text the output step wrote outside CDATA: the
// five named references and numeric ones decoded (the step leaves no other
// "&"), line ends as LF.
std::string decodedXmlText(std::string_view written) {
    std::string text;
    for (size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\r') continue;
        const size_t end = c == '&' ? written.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            text += c;
            continue;
        }
        const std::string_view name = written.substr(i + 1, end - i - 1);
        static const std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [reference, character] : named) {
            if (name == reference) text += character, known = true;
        }
        if (!known && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            char32_t code = 0;
            bool digits = name.size() > (hex ? 2u : 1u);
            for (size_t k = hex ? 2 : 1; k < name.size() && digits; ++k) {
                const int value = hex ? hexDigitValue(name[k]) : isAsciiDigit(name[k]) ? name[k] - '0' : -1;
                digits = value >= 0 && code <= 0x10FFFF;
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(std::max(value, 0));
            }
            if (digits && code <= 0x10FFFF) {
                appendUtf8(text, code);
                known = true;
            }
        }
        if (!known) {
            text += c;
            continue;
        }
        i = end;
    }
    return text;
}

bool isImage(const ElementIterator& node) {
    if (!node.isTag()) return false;
    const std::string_view name = node.tagName();
    return name.size() == 3 && asciiLower(name[0]) == 'i' && asciiLower(name[1]) == 'm' && asciiLower(name[2]) == 'g';
}

class ItemChecker : public ExportObserver {
public:
    explicit ItemChecker(ExtractSeen& seen)
        : seen_(seen), images_(extractFiles(seen.directory)), pages_(extractFiles(seen.directory)) {}

    size_t distinctTags() const { return tags_.named.size(); }

    void termNamed(TermKind kind, const std::string& name, const std::string& nicename) override {
        checkWork([&] {
            const bool category = kind == TermKind::category;
            Terms& terms = category ? categories_ : tags_;
            if (!terms.named.insert(name).second) return;
            const FindingList list = category ? seen_.pageOfCategory[name] : itemFindingList;
            const std::string file = category ? seen_.pages[list].file : item_.categoryFile;
            const TitleSource article = titleOfRecord(category ? nullptr : item_.article);
            if (category) {
                std::string written;
                CdataValueWriter(written, Entities::asTheyAre).append(name);
                // A name goes in CDATA, where nothing is decoded.
                if (trimmedAsWordPress(written).empty()) {
                    addFinding(seen_, list, FindingKind::wordpressRefuses, file, article,
                               "la categoría no tiene nombre: WordPress no la crea y sus entradas la pierden");
                }
            }
            const std::string slug = makeSlug(name);
            if (nicename == slug) {
                terms.holderOf.emplace(slug, name);
                return;
            }
            addFinding(seen_, list, FindingKind::nicenameSuffixed, file, article,
                       std::string(category ? "la categoría \"" : "la etiqueta \"") + pageTextInUtf8(name) +
                           "\" se llama " + nicename + " para no fundirse con \"" +
                           pageTextInUtf8(terms.holderOf[slug]) + "\"");
        });
    }

    void itemStarting(const Post& post, const ArticlePage& page, size_t index) override {
        checkWork([&] {
            item_ = Item{};
            item_.index = index;
            item_.article = post.article;
            item_.page = &page;
            const size_t record = static_cast<size_t>(post.article - seen_.list.data());
            item_.categoryFile = seen_.pages[seen_.pageOfRecord[record]].file;
            item_.file = page.found ? shownFile(seen_, articlePagePath(pages_.native, post.article->link, page))
                                    : pageTextInUtf8(post.article->link);

            CheckedItem checked;
            appendXmlText(checked.title, encodeEntities(post.article->title));
            seen_.report.items.push_back(std::move(checked));

            if (page.found && page.repaired) noteRepairedLink(post.article->link);
            // The later records found the same page by links of their own.
            std::set<std::string_view> links{post.article->link};
            for (const Article* record : post.laterRecords) {
                if (!links.insert(record->link).second) continue;
                if (findArticlePage(pages_, record->link).repaired) noteRepairedLink(record->link);
            }
            noteMergedListings(post);
        });
    }

    bool wantsTextAfterZero() const override { return true; }

    void articleTextDropped(std::string_view dropped) override {
        checkWork([&] {
            const ParsedPage parsed(unreadText(dropped));
            CommentReader lost(pageTop(parsed));
            PageComment comment;
            while (lost.next(comment)) {
                add(FindingKind::commentNotRead, item_.file,
                    "el comentario va detrás de un byte cero: el conversor no lee nada después");
            }
        });
    }

    void articlePageRead(ElementIterator) override { item_.pageRead = true; }

    void bodyWritten(BodySource source, ElementIterator first, uint64_t bytes) override {
        checkWork([&] {
            item_.bodyEmpty = bytes == 0;
            if (source == BodySource::noBodyElement) {
                add(FindingKind::bodyMissing, item_.file,
                    "la página no tiene div \"textoarticulo\": la entrada llega sin texto");
            } else if (source == BodySource::emptyElement) {
                add(FindingKind::bodyMissing, item_.file,
                    "el div \"textoarticulo\" está vacío: la entrada llega con el texto de error");
            }
            if (bytes > largestPlainBody) {
                add(FindingKind::bodyLarge, item_.file,
                    std::to_string(bytes) + " bytes: xmllint pide --huge y la base de datos puede rechazarlo");
            }
            checkImages(first);
        });
    }

    void postDateWritten(const std::string& date) override {
        checkWork([&] {
            item_.postDate = date;
            const PostDate& read = item_.article->date;
            if (date != asRead(read)) {
                add(FindingKind::dateCarried, item_.categoryFile,
                    "fecha leída " + shownDate(read) + ", escrita " + date);
            }
        });
    }

    void commentWritten(const PageComment& comment, const std::string& date) override {
        checkWork([&] {
            ++seen_.report.summary.comments;
            const std::string number = std::to_string(++item_.comments);
            if (comment.author.empty()) {
                add(FindingKind::commentNoAuthor, item_.file, "el comentario " + number + " no tiene autor");
            }
            if (date != asRead(comment.date)) {
                add(FindingKind::dateCarried, item_.file,
                    "comentario " + number + ": fecha leída " + shownDate(comment.date) + ", escrita " + date);
            }
            checkImages(comment.authorHtml);
            checkImages(comment.text);
        });
    }

    bool carriesOnAfter(FailureKind kind) override {
        checkWork([&] {
            if (!item_.page->found) {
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
            noteStop(seen_.report, item_.categoryFile, pageTextInUtf8(item_.article->title), kind, item_.index);
        });
        return true;
    }

    void itemEnded() override {
        checkWork([&] {
            if (!item_.pageRead) return;
            CheckedItem& checked = seen_.report.items.back();
            checked.pageRead = true;
            checked.comments = item_.comments;
            if (onlyBlankBytes(item_.article->title) && item_.bodyEmpty) {
                add(FindingKind::wordpressRefuses, item_.file,
                    "título en blanco y texto vacío: WordPress no importa la entrada");
                return;  // nothing arrives for a later post to merge with
            }
            if (item_.postDate == zeroDate) return;
            const auto key = std::make_pair(trimmedAsWordPress(decodedXmlText(checked.title)), item_.postDate);
            const auto earlier = postsByTitleAndDate_.emplace(key, item_.file);
            if (!earlier.second) {
                add(FindingKind::wordpressMerges, item_.file,
                    "mismo título y fecha (" + item_.postDate + ") que la entrada de " + earlier.first->second +
                        ": WordPress se queda con aquella");
            }
        });
    }

private:
    struct Item {
        size_t index = 0;
        const Article* article = nullptr;
        const ArticlePage* page = nullptr;
        std::string file, categoryFile, postDate;
        bool pageRead = false;
        bool bodyEmpty = false;
        size_t comments = 0;  // written
    };
    struct Terms {
        std::set<std::string> named;
        std::map<std::string, std::string> holderOf;  // slug -> the name holding it plainly
    };

    // The images and links of a chain of nodes written as HTML: the ones
    // re-pointed must be files of the extract's upload directory.
    void checkImages(ElementIterator first) {
        if (!first.valid()) return;
        const ParsedPage& page = *first.page;
        for (NodeIndex at = first.index; at < page.chainEndOf(first.index); ++at) {
            const ElementIterator node{&page, at};
            std::string_view rest;
            if (repointsUploadLink(node, rest)) {
                checkUploadFile(rest, "el enlace");
                continue;
            }
            if (!isImage(node)) continue;
            if (!repointsImage(node, rest)) {
                noteImageLeftAsItIs(node);
                continue;
            }
            checkUploadFile(rest, "la imagen");
        }
    }

    // A file re-pointed at WordPress's uploads by an image or a link
    // (`what`): `rest` follows "../upload/".
    void checkUploadFile(std::string_view rest, const char* what) {
        const std::string name = "upload/" + std::string(rest);
        if (!hasUploadDirectory()) {
            add(FindingKind::imageMissing, pageTextInUtf8(name), "el extracto no tiene directorio upload");
            return;
        }
        const ArticlePage file = findArticlePage(images_, name);
        const std::string found =
            file.found ? shownFile(seen_, articlePagePath(images_.native, name, file)) : std::string();
        if (climbsAbove(rest) || !equalsIgnoringAsciiCase(found.substr(0, 7), "upload/")) {
            add(FindingKind::imageMissing, pageTextInUtf8(name),
                std::string(what) + " apunta a upload pero el fichero no está en el directorio upload del extracto");
        }
    }

    void noteRepairedLink(const std::string& link) {
        add(FindingKind::linkRepaired, item_.file,
            "el enlace \"" + pageTextInUtf8(link) +
                "\" solo encuentra la página sin su parte \"#\" o \"?\" o con sus %XX descifrados");
    }

    // Records that list one page under another title or date are written
    // as the first: the titles and dates they had are not in the export.
    void noteMergedListings(const Post& post) {
        const Article& first = *post.article;
        std::set<std::string> known;
        std::string dropped;
        for (const Article* record : post.laterRecords) {
            if (record->title == first.title && record->date == first.date) continue;
            std::string shown = "\"" + pageTextInUtf8(record->title) + "\"";
            if (!(record->date == first.date)) shown += " (" + shownDate(record->date) + ")";
            if (!known.insert(shown).second) continue;
            dropped += dropped.empty() ? "" : ", ";
            dropped += shown;
        }
        if (dropped.empty()) return;
        add(FindingKind::listingsMerged, item_.file,
            "la página aparece en los listados con otro título o fecha: llega una sola entrada, \"" +
                pageTextInUtf8(first.title) + "\" (" + shownDate(first.date) + "); se descartan " + dropped);
    }

    // An image the rewriting passes by, named by its source (cut short when
    // long: a data: source may hold the whole image).
    void noteImageLeftAsItIs(const ElementIterator& image) {
        std::string_view src;
        const bool lowerCase = attributeView(image, "src", src);
        if (!lowerCase) attributeView(image, "SRC", src);
        constexpr size_t longest = 200;
        std::string file = pageTextInUtf8(src.substr(0, longest));
        if (src.size() > longest) file += "…";
        const char* why = image.tagName() != "img"
                              ? "la etiqueta <IMG> no se reescribe: la imagen sigue apuntando a su origen"
                          : !lowerCase ? "la imagen no tiene atributo src en minúsculas: no se reescribe"
                                       : "la imagen no apunta a \"../upload/\": se deja como está";
        add(FindingKind::imageElsewhere, file, why);
    }

    // Every name an image is looked for by starts with upload: without that
    // directory, no image is found, and none need be looked for.
    bool hasUploadDirectory() {
        if (!uploadKnown_) {
            std::string upload;
            std::vector<DirectoryEntry> entries;
            hasUpload_ = findExtractDirectory(images_, "upload", upload) == ExtractEntry::found &&
                         listDirectory(upload, entries);
            uploadKnown_ = true;
        }
        return hasUpload_;
    }

    void add(FindingKind kind, const std::string& file, std::string_view detail) {
        addFinding(seen_, itemFindingList, kind, file, titleOfRecord(item_.article), detail);
    }

    ExtractSeen& seen_;
    Item item_;
    Terms categories_, tags_;
    ExtractFiles images_, pages_;
    bool uploadKnown_ = false, hasUpload_ = false;
    std::map<std::pair<std::string, std::string>, std::string> postsByTitleAndDate_;
};

}  // namespace

void checkItems(ExtractSeen& seen) {
    const ExportPlan plan = planExport(seen.list, seen.directory);
    seen.report.summary.posts = plan.posts.size();
    ItemChecker checker(seen);
    ExportWriter out(checker);
    writeExport(out, seen.list, plan);
    seen.report.summary.tags = checker.distinctTags();
}
