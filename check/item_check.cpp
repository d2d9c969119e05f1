// The second pass of a check: the export written to nowhere by the
// converter's own writers, which tell the check what each item receives.
#include <map>
#include <new>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_state.h"
#include "check/shown_text.h"
#include "export/calendar_date.h"
#include "export/export_observer.h"
#include "export/export_writer.h"
#include "export/output_step.h"
#include "export/post_dates.h"
#include "export/post_items.h"
#include "export/wxr_document.h"
#include "extract/article_page.h"
#include "parser/queries.h"
#include "platform/paths.h"
#include "text/entities.h"
#include "text/rebuild_html.h"
#include "text/slug.h"

namespace {

// libxml refuses a text node longer than this unless told --huge.
constexpr uint64_t largestPlainBody = 10000000;
const std::string zeroDate = "0000-00-00 00:00:00";

std::string shownDate(const PostDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

bool onlyBlanks(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x20) return false;
    }
    return true;
}

class ItemChecker : public ExportObserver {
public:
    explicit ItemChecker(ExtractSeen& seen) : seen_(seen) {}

    void beginItem(const Post& post, const ArticlePage& page) {
        item_ = Item{};
        item_.article = post.article;
        item_.title = pageTextInUtf8(post.article->title);
        const size_t record = static_cast<size_t>(post.article - seen_.list.data());
        item_.categoryFile = seen_.pages[seen_.pageOfRecord[record]].file;
        item_.file =
            page.found ? nameInUtf8(pathBelow(articlePagePath(seen_.directory, post.article->link, page), seen_.roots))
                       : pageTextInUtf8(post.article->link);
        item_.page = &page;

        CheckedItem checked;
        appendXmlText(checked.title, encodeEntities(post.article->title));
        seen_.report.items.push_back(std::move(checked));

        if (page.found && page.repaired) {
            add(FindingKind::linkRepaired, item_.file,
                "el enlace \"" + pageTextInUtf8(post.article->link) +
                    "\" solo encuentra la página sin su parte \"#\" o \"?\" o con sus %XX descifrados");
        }
        const PostDate& read = post.article->date;
        if (!(toCalendarDate(read) == read)) {
            add(FindingKind::dateCarried, item_.categoryFile,
                "fecha leída " + shownDate(read) + ", escrita " +
                    formatPostDate(read.day, read.month, read.year, read.hour, read.minute));
        }
    }

    // The converter would stop in this item.
    void failed(FailureKind kind, size_t post) {
        if (!item_.page->found) {
            if (item_.page->climbs) {
                add(FindingKind::linkOutside, item_.file,
                    "el enlace sube por encima del directorio del extracto: el conversor se detiene aquí");
            } else {
                add(FindingKind::pageMissing, item_.file,
                    "ningún fichero del extracto responde a este enlace: el conversor se detiene aquí");
            }
        }
        noteStop(seen_.report, item_.categoryFile, item_.title, kind, post);
    }

    void endItem() {
        if (!item_.pageRead) return;
        CheckedItem& checked = seen_.report.items.back();
        checked.pageRead = true;
        checked.comments = item_.written.size();
        for (const ElementIterator& comment : item_.comments) {
            if (!item_.written.count(comment.index)) {
                add(FindingKind::commentNotRead, item_.file,
                    "el recorrido de los comentarios no llega a este div \"comentario\"");
            }
        }
        const Article& article = *item_.article;
        if (onlyBlanks(article.title) && item_.bodyEmpty) {
            add(FindingKind::wordpressRefuses, item_.file,
                "título en blanco y texto vacío: WordPress no importa la entrada");
        }
        const PostDate& d = article.date;
        const std::string postDate = formatPostDate(d.day, d.month, d.year, d.hour, d.minute);
        if (postDate != zeroDate) {
            auto earlier = postsByTitleAndDate_.emplace(std::make_pair(checked.title, postDate), item_.file);
            if (!earlier.second) {
                add(FindingKind::wordpressMerges, item_.file,
                    "mismo título y fecha (" + postDate + ") que la entrada de " + earlier.first->second +
                        ": WordPress se queda con aquella");
            }
        }
    }

    void termNamed(TermKind kind, const std::string& name, const std::string& nicename) override {
        Terms& terms = kind == TermKind::category ? categories_ : tags_;
        if (!terms.named.insert(name).second) return;
        const bool category = kind == TermKind::category;
        std::vector<Finding>& findings =
            category ? seen_.pages[seen_.pageOfCategory[name]].findings : seen_.itemFindings;
        const std::string file = category ? seen_.pages[seen_.pageOfCategory[name]].file : item_.categoryFile;
        const std::string article = category ? std::string() : item_.title;
        if (category && name.empty()) {
            findings.push_back({FindingKind::wordpressRefuses, file, article,
                                "categoría sin nombre: WordPress no la crea y sus entradas la pierden"});
        }
        const std::string slug = makeSlug(name);
        if (nicename == slug) {
            terms.holderOf.emplace(slug, name);
            return;
        }
        findings.push_back({FindingKind::nicenameSuffixed, file, article,
                            std::string(category ? "la categoría \"" : "la etiqueta \"") + pageTextInUtf8(name) +
                                "\" se llama " + nicename + " para no fundirse con \"" +
                                pageTextInUtf8(terms.holderOf[slug]) + "\""});
    }

    void articlePageRead(ElementIterator top) override {
        item_.pageRead = true;
        findEveryElement("div", "class=comentario", *top.page, item_.comments);
    }

    void bodyWritten(BodySource source, ElementIterator first, uint64_t bytes) override {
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
    }

    void commentWritten(const PageComment& comment, const std::string& date) override {
        ++seen_.report.summary.comments;
        item_.written.insert(comment.block.index);
        if (comment.author.empty()) {
            add(FindingKind::commentNoAuthor, item_.file,
                "el comentario " + std::to_string(item_.written.size()) + " no tiene autor");
        }
        if (!(toCalendarDate(comment.date) == comment.date)) {
            add(FindingKind::dateCarried, item_.file,
                "comentario " + std::to_string(item_.written.size()) + ": fecha leída " + shownDate(comment.date) +
                    ", escrita " + date);
        }
        checkImages(comment.text);
    }

    size_t distinctTags() const { return tags_.named.size(); }

private:
    struct Item {
        const Article* article = nullptr;
        const ArticlePage* page = nullptr;
        std::string title, file, categoryFile;
        bool pageRead = false;
        bool bodyEmpty = false;
        std::vector<ElementIterator> comments;  // every div the comment walk could take
        std::set<NodeIndex> written;            // those it wrote
    };
    struct Terms {
        std::set<std::string> named;
        std::map<std::string, std::string> holderOf;  // slug -> the name holding it plainly
    };

    // The images of a chain of nodes written as HTML.
    void checkImages(ElementIterator first) {
        if (!first.valid()) return;
        const ParsedPage& page = *first.page;
        for (NodeIndex at = first.index; at < page.chainEndOf(first.index); ++at) {
            const ElementIterator node{&page, at};
            if (!node.isTag() || node.tagName() != "img") continue;
            std::string_view rest;
            if (repointsImage(node, rest)) {
                const std::string name = "upload/" + std::string(rest);
                if (!findArticlePage(seen_.directory, name, images_).found) {
                    add(FindingKind::imageMissing, pageTextInUtf8(name),
                        "la imagen apunta a upload pero el fichero no está en el extracto");
                }
            } else {
                std::string_view src;
                attributeView(node, "src", src);
                add(FindingKind::imageElsewhere, pageTextInUtf8(src),
                    "la imagen no apunta a \"../upload/\": se deja como está");
            }
        }
    }

    void add(FindingKind kind, const std::string& file, const std::string& detail) {
        seen_.itemFindings.push_back({kind, file, item_.title, detail});
    }

    ExtractSeen& seen_;
    Item item_;
    Terms categories_, tags_;
    DirectoryListings images_;
    std::map<std::pair<std::string, std::string>, std::string> postsByTitleAndDate_;
};

}  // namespace

void checkItems(ExtractSeen& seen) {
    const std::vector<Post> posts = gatherPosts(seen.list);
    const std::vector<ArticlePage> pages = findPostPages(posts, seen.directory);
    seen.report.summary.posts = posts.size();

    ItemChecker checker(seen);
    ExportWriter out(checker);
    TermNicenames nicenames;
    writeHeader(out);
    writeCategoryList(out, seen.list, nicenames.categories);
    for (size_t i = 0; i < posts.size(); ++i) {
        checker.beginItem(posts[i], pages[i]);
        try {
            writePostItem(out, posts[i], pages[i], seen.directory, nicenames, static_cast<int>(i + 1));
        } catch (const Failure& failure) {
            checker.failed(failure.kind, i);
        } catch (const std::bad_alloc&) {
            checker.failed(FailureKind::outOfMemory, i);
        }
        checker.endItem();
    }
    seen.report.summary.tags = checker.distinctTags();
}
