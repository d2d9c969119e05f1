// The second pass of a check: the converter's export written to nowhere,
// its writers telling the check what each item receives and why. The
// check classifies what it hears; it decides nothing the converter
// decides.
#include <deque>
#include <ctime>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "chars/ascii.h"
#include "check/check_state.h"
#include "check/date_spelling.h"
#include "check/near_misses.h"
#include "check/shown_text.h"
#include "check/library_check.h"
#include "check/upload_link_check.h"
#include "check/unread_pages.h"
#include "export/wordpress_rules.h"
#include "export/article_links.h"
#include "export/calendar_date.h"
#include "export/export_observer.h"
#include "export/export_writer.h"
#include "export/kept_posts.h"
#include "export/nicenames.h"
#include "export/post_items.h"
#include "export/post_names.h"
#include "export/upload_links.h"
#include "extract/linked_file.h"
#include "extract/comment_reader.h"
#include "extract/extract_layout.h"
#include "extract/page_markup.h"
#include "parser/queries.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/paths.h"

namespace {

// libxml refuses a text node longer than this unless told --huge.
constexpr uint64_t largestPlainBody = 10000000;

std::string shownDate(const PostDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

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

class ItemChecker : public ExportObserver {
public:
    ItemChecker(ExtractSeen& seen, const ExportPlan& plan)
        : seen_(seen),
          plan_(plan),
          articlePages_(plan) {
        // Now, as a post date is written, a minute on: the site's zone is
        // not known here, and WordPress's own is UTC until set.
        const CalendarMinute minute = calendarMinute(static_cast<int64_t>(std::time(nullptr)) / 60 + 1);
        appendPostDate(now_, PostDate{minute.day, minute.month, static_cast<int32_t>(minute.year), minute.hour,
                                      minute.minute});
    }

    size_t distinctTags() const { return tags_.named.size(); }

    void termWritten(TermKind kind, bool inList, const std::string& read, std::string_view name,
                     const std::string& nicename) override {
        checkWork([&] {
            const bool category = kind == TermKind::category;
            if (seen_.keepItems && !inList) {
                (category ? checked().categories : checked().tags).push_back({std::string(name), nicename});
            }
            // A category is created from the list, a tag where it first
            // stands.
            if (category != inList) return;
            Terms& terms = category ? categories_ : tags_;
            if (terms.named.count(name) != 0) return;
            terms.named.emplace(terms.names.emplace_back(name));
            const FindingList list = category ? seen_.pageOfCategory[read] : itemFindingList;
            const std::string file = category ? seen_.pages[list].file : item_.categoryFile;
            const TitleSource article = titleOfRecord(category ? nullptr : item_.article);
            const auto add = [&](FindingKind found, const std::string& detail) {
                addFinding(seen_, list, found, file, article, detail);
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
        });
    }

    void itemStarting(const Post& post, const LinkedFile& page, size_t index) override {
        checkWork([&] {
            item_ = Item{};
            item_.index = index;
            item_.article = post.article;
            item_.page = &page;
            const size_t record = static_cast<size_t>(post.article - seen_.list.data());
            item_.record = record;
            item_.categoryFile = seen_.pages[seen_.pageOfRecord[record]].file;
            item_.file = page.found ? shownFile(seen_, linkedFilePath(seen_.files.native, post.article->link, page))
                                    : pageTextInUtf8(post.article->link);
            if (seen_.keepItems) seen_.report.items.emplace_back();

            if (page.found && page.repaired) noteRepairedLink(post.article->link);
            std::set<std::string_view> links;
            for (const Article* later : post.repairedLater) {
                if (links.insert(later->link).second) noteRepairedLink(later->link);
            }
            noteMergedListings(post);
        });
    }

    bool wantsTextAfterZero() const override { return true; }
    bool wantsWholeValues() const override { return seen_.keepItems; }

    void articleTextDropped(std::string_view dropped) override {
        checkWork([&] {
            if (holdsUnreadText(dropped)) {
                noteTextNotRead(seen_, itemFindingList, item_.file, titleOfRecord(item_.article));
            }
            const ParsedPage parsed(unreadText(dropped));
            UploadLinks links;
            CommentReader lost(pageTop(parsed), &links, &links);
            PageComment comment;
            while (lost.next(comment)) {
                add(FindingKind::commentNotRead, item_.file,
                    "el comentario va detrás de un byte cero: el conversor no lee nada después");
            }
        });
    }

    void articlePageRead(ElementIterator top) override {
        checkWork([&] {
            item_.pageRead = true;
            const ParsedPage& page = *top.page;
            notePageEncoding(seen_, itemFindingList, item_.file, titleOfRecord(item_.article), page);
            // One pass for the comments and every piece of a comment or of
            // the body, each spelt almost as the readers want it.
            static const ElementMatcher comment(commentBlock.tag, commentBlock.selector);
            static const ElementMatcher body(articleBody.tag, articleBody.selector);
            static const ElementMatcher author(commentAuthor.tag, commentAuthor.selector);
            static const ElementMatcher text(commentText.tag, commentText.selector);
            static const ElementMatcher info(commentInfo.tag, commentInfo.selector);
            static const std::vector<const ElementMatcher*> wanted = {&comment, &body, &author, &text, &info};
            static const NearMissSearch search(wanted);
            std::vector<NearMiss> misses;
            search.find(page, misses);
            for (const NearMiss& miss : misses) {
                if (miss.wanted == 0) {
                    add(FindingKind::commentNotRead, item_.file,
                        "el comentario está escrito " + pageTextInUtf8(miss.spelling) + ": solo se lee " +
                            writtenAsWanted(comment));
                } else {
                    add(FindingKind::piecesNotRead, item_.file,
                        "la parte está escrita " + pageTextInUtf8(miss.spelling) + ": solo se lee " +
                            writtenAsWanted(*wanted[miss.wanted]));
                }
            }
        });
    }

    void valueWritten(Field field, std::string_view readBack, uint64_t bytes) override {
        checkWork([&] {
            switch (field) {
                case Field::title:
                    item_.title = readBack;
                    if (holdsMarkup(readBack)) {
                        add(FindingKind::wordpressAlters, item_.file,
                            "el título llega a WordPress como HTML (\"" + std::string(readBack.substr(0, 200)) +
                                "\"): lo que en la página se lee como texto, el sitio lo muestra como marcas");
                    }
                    // wp_posts.post_title is a text column.
                    if (readBack.size() > wordpress::mostPostTitleBytes) {
                        add(FindingKind::wordpressTooLong, item_.file,
                            "el título ocupa " + std::to_string(readBack.size()) +
                                " bytes una vez escrito: WordPress no admite más de 65.535 (\"Could not insert post\")");
                    }
                    break;
                case Field::postDate: notePostDate(readBack); break;
                case Field::body: item_.body = readBack, item_.bodyBytes = bytes; break;
                case Field::commentAuthor:
                    comment_ = CheckedComment{std::string(readBack), {}, {}, {}};
                    commentLinks_ = LinkTagCounter{};
                    break;
                case Field::commentAuthorUrl: comment_.authorUrl = readBack; break;
                case Field::commentDate: comment_.date = readBack; break;
                case Field::commentContent:
                    comment_.content = readBack;
                    commentBytes_ = bytes;
                    break;
                case Field::postName:
                    if (readBack.size() > wordpress::mostPostNameCharacters) {
                        add(FindingKind::wordpressTooLong, item_.file,
                            "el nombre corto de la entrada (post_name) tiene " + std::to_string(readBack.size()) +
                                " caracteres y WordPress solo guarda 200: la entrada no llega con ese nombre");
                    }
                    break;
                case Field::pubDate: break;
            }
            if (!seen_.keepItems) return;
            CheckedItem& item = checked();
            switch (field) {
                case Field::title: item.title = readBack; break;
                case Field::pubDate: item.pubDate = readBack; break;
                case Field::postDate: item.postDate = readBack; break;
                case Field::postName: item.postName = readBack; break;
                case Field::body: item.bodyBytes = bytes; break;
                case Field::commentContent: item.comments.push_back(comment_); break;
                case Field::commentAuthor:
                case Field::commentAuthorUrl:
                case Field::commentDate: break;
            }
        });
    }

    void htmlPieceWritten(Field field, std::string_view written) override {
        if (field == Field::body) item_.bodyEscapes += sqlEscapesInWritten(written);
        if (field == Field::commentContent) commentLinks_.add(written);
    }

    void bodyWritten(BodySource source, uint64_t bytes) override {
        checkWork([&] {
            if (source == BodySource::noBodyElement) {
                add(FindingKind::bodyMissing, item_.file,
                    "la página no tiene div \"textoarticulo\": la entrada llega sin texto");
            } else if (source == BodySource::emptyElement) {
                add(FindingKind::bodyMissing, item_.file,
                    "el div \"textoarticulo\" está vacío: la entrada llega con el texto de error");
            }
            if (!postFitsInPacket(bytes, item_.bodyEscapes, item_.title)) {
                add(FindingKind::wordpressTooLong, item_.file,
                    "el texto ocupa " + std::to_string(bytes) + " bytes (" + std::to_string(bytes + item_.bodyEscapes) +
                        " al enviarlo): la base de datos de WordPress no admite más de 16 MiB por entrada "
                        "(\"Could not insert post\")");
            } else if (bytes > largestPlainBody) {
                add(FindingKind::bodyLarge, item_.file,
                    std::to_string(bytes) +
                        " bytes: los importadores de WordPress anteriores al 0.9 descartan este texto y alteran las "
                        "referencias (&...;) de los títulos de todas las entradas; xmllint pide --huge");
            }
        });
    }

    void postDateWritten(const PostDate& read, DateOutcome outcome) override {
        item_.dateRead = read;
        item_.dateOutcome = outcome;
    }

    void commentWritten(const PageComment& comment, DateOutcome outcome) override {
        checkWork([&] {
            ++seen_.report.summary.comments;
            const std::string number = "el comentario " + std::to_string(++item_.comments);
            const std::string unread =
                comment.authorSource == AuthorSource::noLink ? textWithin(comment.authorParagraph) : std::string();
            if (!onlyBlankBytes(unread)) {
                add(FindingKind::authorLost, item_.file,
                    number + " tiene su autor, \"" + pageTextInUtf8(unread) + "\", escrito sin enlace: llega sin autor");
            } else if (comment_.author.empty()) {
                add(FindingKind::commentNoAuthor, item_.file, number + " no tiene autor");
            }
            const bool dateWritten = comment.dateSource != CommentDateSource::none && !onlyBlankBytes(comment.dateText);
            if (dateWritten && !comment.dateReadWhole) {
                add(FindingKind::dateLost, item_.file,
                    number + ": la fecha \"" + pageTextInUtf8(comment.dateText) +
                        "\" no se lee como \"10/07/2008 08:00\": llega como " + comment_.date);
            } else if (dateWritten && outcome == DateOutcome::none) {
                add(FindingKind::dateLost, item_.file,
                    number + ": el año de la fecha " + shownDate(comment.date) + " no está entre 1 y 9999");
            } else if (outcome == DateOutcome::carried) {
                add(FindingKind::dateCarried, item_.file,
                    number + ": fecha leída " + shownDate(comment.date) + ", escrita " + comment_.date);
            }
            if (dateWritten && comment.dateReadWhole) {
                const DateSpelling spelling = commentDateSpelling(comment.dateText);
                for (const std::string& loss : dateSpellingLosses(comment.date, spelling)) {
                    add(FindingKind::dateLost, item_.file, number + ": " + loss);
                }
            }
            // wp_insert_comment's insert fails on a value its column cannot
            // hold, and the importer says nothing.
            const auto tooLong = [&](const std::string& what) {
                add(FindingKind::wordpressTooLong, item_.file, number + what + ": WordPress lo descarta sin avisar");
            };
            // wp_filter_comment, which the importer runs on each comment,
            // cleans its author as a term's name and lengthens its
            // address and links before the columns measure them.
            const StoredAuthor& author = storedAuthor(comment_.author);
            if (!author.asWritten) {
                add(FindingKind::wordpressAlters, item_.file,
                    number + ": su autor, \"" + comment_.author + "\", llega a WordPress como \"" + author.arrives +
                        "\"");
            }
            const size_t urlLength = storedAuthorUrlLength(comment_.authorUrl);
            if (urlLength > wordpress::mostCommentAuthorUrlCharacters) {
                tooLong(" tiene una dirección de autor de " + std::to_string(urlLength) +
                        " caracteres una vez guardada (más de 200)");
            }
            if (author.storedBytes > wordpress::mostCommentAuthorBytes) {
                tooLong(" tiene un autor de " + std::to_string(author.storedBytes) +
                        " bytes una vez guardado (más de 255)");
            }
            const uint64_t contentBytes = commentBytes_ + commentLinks_.links * relUgcBytes;
            if (contentBytes > wordpress::mostCommentContentBytes) {
                tooLong(" ocupa " + std::to_string(contentBytes) + " bytes una vez guardado (más de 65.535)");
            }
        });
    }

    void imageRebuilt(const ElementIterator& image, Repointing how, std::string_view value) override {
        checkWork([&] {
            if (how == Repointing::repointed) {
                // For a site, each file is judged once the export is over.
                if (seen_.siteAddress.empty()) checkUploadFile(uploadNameAsRead(value), "la imagen");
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
        });
    }

    void linkRebuilt(const ElementIterator&, Repointing how, std::string_view value) override {
        checkWork([&] {
            if (how == Repointing::repointed) {
                if (seen_.siteAddress.empty()) checkUploadFile(uploadNameAsRead(value), "el enlace");
            } else if (seen_.siteAddress.empty() && isRelativeHref(value)) {
                // An export made for a site tells what it does with each
                // (articleLinkRebuilt).
                noteArticleLink(value);
            }
        });
    }

    void articleLinkRebuilt(const ElementIterator&, const ArticleLink& link) override {
        checkWork([&] {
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
                "el enlace \"" + pageTextInUtf8(link.href) + "\" lleva a " + why +
                    ": se deja apuntando a la página antigua");
        });
    }

    void uploadReferenceLeftRelative(const ElementIterator& tag, const UploadReference& reference) override {
        checkWork([&] { noteUploadLinkBroken(seen_, item_.file, titleOfRecord(item_.article), tag, reference); });
    }

    void uploadsWritten(const SiteExport& site) override {
        checkWork([&] { noteSiteUploads(seen_, site); });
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
            if (seen_.keepItems) checked().complete = true;
            // wp_insert_post refuses a post with neither title nor content.
            if (titleEmptyToWordPress(item_.title) && item_.bodyBytes <= item_.body.size() &&
                contentEmptyToWordPress(item_.body)) {
                add(FindingKind::wordpressRefuses, item_.file,
                    "título en blanco y texto vacío: WordPress no importa la entrada");
                return;  // nothing arrives for a later post to merge with
            }
            noteMerge();
        });
    }

private:
    struct Item {
        size_t index = 0, record = 0;
        const Article* article = nullptr;
        const LinkedFile* page = nullptr;
        std::string file, categoryFile, postDate, title, body;
        uint64_t bodyBytes = 0;
        uint64_t bodyEscapes = 0;  // bytes the database's escaping adds to the body
        PostDate dateRead;
        DateOutcome dateOutcome = DateOutcome::asRead;
        bool pageRead = false;
        size_t comments = 0;  // written
    };
    struct Terms {
        std::unordered_set<std::string_view> named;  // views of `names`
        std::deque<std::string> names;
        // A plain nicename, or one as WordPress cuts it -> the name holding it.
        std::map<std::string, std::string> holderOf;
    };

    CheckedItem& checked() { return seen_.report.items.back(); }

    // A comment author as WordPress stores it (the pre_comment_author_name
    // filters are those of a term's name), worked out once per author: a
    // blog's readers comment again and again.
    struct StoredAuthor {
        bool asWritten = true;
        std::string arrives;
        size_t storedBytes = 0;
    };
    const StoredAuthor& storedAuthor(const std::string& author) {
        const auto known = authors_.find(author);
        if (known != authors_.end()) return known->second;
        StoredAuthor stored;
        if (!author.empty()) {
            stored.asWritten = termNameArrivesAsWritten(author, true, stored.arrives);
            stored.storedBytes = termNameAsStored(author).size();
        }
        return authors_.emplace(author, std::move(stored)).first->second;
    }

    void notePostDate(std::string_view written) {
        item_.postDate = written;
        // wp_insert_post schedules a post dated a minute or more after
        // now ("future") instead of publishing it.
        if (item_.dateOutcome != DateOutcome::none && written > now_) {
            add(FindingKind::dateFuture, item_.categoryFile,
                "fecha " + std::string(written) + ": WordPress la importa como programada, sin publicar");
        }
        if (item_.dateOutcome == DateOutcome::carried && seen_.dateReadWhole[item_.record]) {
            add(FindingKind::dateCarried, item_.categoryFile,
                "fecha leída " + shownDate(item_.dateRead) + ", escrita " + std::string(written));
        } else if (item_.dateOutcome == DateOutcome::none && seen_.dateReadWhole[item_.record]) {
            add(FindingKind::dateLost, item_.categoryFile,
                "el año de la fecha " + shownDate(item_.dateRead) +
                    " no está entre 1 y 9999: WordPress le pondrá la fecha de la importación");
        }
    }

    // post_exists, which the importer asks before each post (see
    // ExistingPosts): the check knows which earlier posts were refused.
    void noteMerge() {
        const std::optional<ExistingPosts::Found> earlier = existingPosts_.find(item_.title, item_.postDate);
        if (earlier) {
            add(FindingKind::wordpressMerges, item_.file,
                std::string(emptyToPhp(item_.title) ? "sin título y con la misma fecha (" : "mismo título y fecha (") +
                    item_.postDate + ") que la entrada de " + fileOfPost_[earlier->post] +
                    ": WordPress se queda con aquella");
            return;
        }
        existingPosts_.add(item_.title, item_.postDate, item_.index);
        fileOfPost_.emplace(item_.index, item_.file);
    }

    // A file re-pointed at WordPress's uploads by an image or a link
    // (`what`): `rest` follows "../upload/".
    void checkUploadFile(const std::string& rest, const char* what) {
        const std::string inUpload = std::string(uploadFolder) + "/";
        const std::string name = inUpload + std::string(rest);
        if (!hasUploadDirectory()) {
            add(FindingKind::imageMissing, pageTextInUtf8(name), "el extracto no tiene directorio upload");
            return;
        }
        const LinkedFile file = findLinkedFile(seen_.files, name);
        const std::string found =
            file.found ? shownFile(seen_, linkedFilePath(seen_.files.native, name, file)) : std::string();
        if (climbsAbove(rest) || !equalsIgnoringAsciiCase(found.substr(0, inUpload.size()), inUpload)) {
            add(FindingKind::imageMissing, pageTextInUtf8(name),
                std::string(what) + " apunta a upload pero el fichero no está en el directorio upload del extracto");
            return;
        }
        // Found, but not by the name as written: only by its letters' case.
        const NativePath direct = directPathIn(seen_.files.native, ExtractPath{name});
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
    void noteArticleLink(std::string_view href) {
        const std::string page = pageNameFrom(item_.article->link, href);
        if (page.empty() || !articlePages_.postOf(page)) return;
        add(FindingKind::articleLink, item_.file,
            "el enlace \"" + pageTextInUtf8(href) +
                "\" lleva a la página de otra entrada: en WordPress seguirá apuntando a la página antigua");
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

    // Every name an image is looked for by starts with upload: without that
    // directory, no image is found, and none need be looked for.
    bool hasUploadDirectory() {
        if (!uploadKnown_) {
            NativePath upload;
            std::vector<DirectoryEntry> entries;
            hasUpload_ = findExtractDirectory(seen_.files, ExtractPath{std::string(uploadFolder)}, upload) ==
                             ExtractEntry::found &&
                         listExtractDirectory(seen_.files, upload, entries);
            uploadKnown_ = true;
        }
        return hasUpload_;
    }

    void add(FindingKind kind, const std::string& file, std::string_view detail) {
        addFinding(seen_, itemFindingList, kind, file, titleOfRecord(item_.article), detail);
    }

    ExtractSeen& seen_;
    const ExportPlan& plan_;
    Item item_;
    CheckedComment comment_;  // the comment being written
    uint64_t commentBytes_ = 0;
    LinkTagCounter commentLinks_;
    std::unordered_map<std::string, StoredAuthor> authors_;
    std::string now_;  // in the post date's form
    Terms categories_, tags_;
    bool uploadKnown_ = false, hasUpload_ = false;
    ArticlePages articlePages_;
    ExistingPosts existingPosts_;
    std::unordered_map<size_t, std::string> fileOfPost_;  // of the posts existingPosts_ holds
};

}  // namespace

void checkItems(ExtractSeen& seen) {
    const ExportPlan plan = planExport(seen.list, seen.files, seen.siteAddress);
    seen.report.summary.posts = plan.posts.size();
    ItemChecker checker(seen, plan);
    ExportWriter out(checker);
    writeExport(out, seen.list, plan);
    seen.report.summary.tags = checker.distinctTags();
    checkWork([&] { noteUnreadPages(seen, plan.pages); });
}
