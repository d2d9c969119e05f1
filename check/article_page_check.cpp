#include "check/article_page_check.h"

#include <vector>

#include "check/near_misses.h"
#include "check/page_encoding.h"
#include "check/shown_text.h"
#include "check/unread_text.h"
#include "export/upload_links.h"
#include "extract/comment_reader.h"
#include "extract/page_markup.h"
#include "parser/parsed_page.h"

void ArticlePageCheck::articleTextDropped(std::string_view dropped) {
    if (holdsUnreadText(dropped)) {
        noteTextNotRead(made_, itemFindingList, item_.file, titleOfRecord(item_.article));
    }
    const ParsedPage parsed(unreadText(dropped));
    UploadLinks links;
    CommentReader lost(pageTop(parsed), &links, &links);
    PageComment comment;
    while (lost.next(comment)) {
        add(FindingKind::commentNotRead, item_.file,
            "el comentario va detrás de un byte cero: el conversor no lee nada después");
    }
}

void ArticlePageCheck::articlePageRead(ElementIterator top) {
    const ParsedPage& page = *top.page;
    notePageEncoding(made_, itemFindingList, item_.file, titleOfRecord(item_.article), page);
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
}

void ArticlePageCheck::bodyWritten(BodySource source) {
    if (source == BodySource::noBodyElement) {
        add(FindingKind::bodyMissing, item_.file,
            "la página no tiene div \"textoarticulo\": la entrada llega sin texto");
    } else if (source == BodySource::emptyElement) {
        add(FindingKind::bodyMissing, item_.file,
            "el div \"textoarticulo\" está vacío: la entrada llega con el texto de error");
    }
}
