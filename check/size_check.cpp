/*
 * Checks sizes against WordPress limits as the export writes each item. The title and post name
 * are checked when their value is written. The body's escape bytes build up piece by piece and are
 * judged at bodyWritten. A comment's content size and link count are gathered between its author
 * and its content, then judged at commentWritten. State carries over between these calls, so
 * itemStarting must clear bodyEscapes_ before the body's pieces arrive.
 */
#include "check/size_check.h"

#include "export/post_names.h"

namespace {

// libxml refuses a text node longer than this unless told --huge.
constexpr uint64_t largestPlainBody = 10000000;

}  // namespace

void SizeCheck::valueWritten(Field field, std::string_view readBack, uint64_t bytes) {
    switch (field) {
        case Field::title:
            // wp_posts.post_title is a text column.
            if (readBack.size() > wordpress::mostPostTitleBytes) {
                add(FindingKind::wordpressTooLong, item_.file,
                    "el título ocupa " + std::to_string(readBack.size()) +
                        " bytes una vez escrito: WordPress no admite más de 65.535 (\"Could not insert post\")");
            }
            break;
        // Resetting here gives each comment its own link count, but only while its author is
        // written before its content pieces.
        case Field::commentAuthor: commentLinks_ = LinkTagCounter{}; break;
        // Takes the size as passed in `bytes`, not the read-back length; the links its pieces held
        // are added at commentWritten.
        case Field::commentContent: commentBytes_ = bytes; break;
        case Field::postName:
            if (readBack.size() > wordpress::mostPostNameCharacters) {
                add(FindingKind::wordpressTooLong, item_.file,
                    "el nombre corto de la entrada (post_name) tiene " + std::to_string(readBack.size()) +
                        " caracteres y WordPress solo guarda 200: la entrada no llega con ese nombre");
            }
            break;
        // These fields have no size rule here, and the body is judged whole at bodyWritten.
        case Field::postDate:
        case Field::body:
        case Field::commentAuthorUrl:
        case Field::commentDate:
        case Field::pubDate: break;
    }
}

void SizeCheck::htmlPieceWritten(Field field, std::string_view written) {
    // The two fields never match at once, so a piece feeds at most one tally.
    if (field == Field::body) bodyEscapes_ += sqlEscapesInWritten(written);
    if (field == Field::commentContent) commentLinks_.add(written);
}

void SizeCheck::bodyWritten() {
    const uint64_t bytes = item_.bodyBytes;
    // The packet test weighs the body together with its escapes, and the finding shows both. For
    // example, a body of 100 bytes with 3 escape bytes reads "100 bytes (103 al enviarlo)".
    if (!postFitsInPacket(bytes, bodyEscapes_, item_.title)) {
        add(FindingKind::wordpressTooLong, item_.file,
            "el texto ocupa " + std::to_string(bytes) + " bytes (" + std::to_string(bytes + bodyEscapes_) +
                " al enviarlo): la base de datos de WordPress no admite más de 16 MiB por entrada "
                "(\"Could not insert post\")");
    } else if (bytes > largestPlainBody) {
        add(FindingKind::bodyLarge, item_.file,
            std::to_string(bytes) +
                " bytes: los importadores de WordPress anteriores al 0.9 descartan este texto y alteran las "
                "referencias (&...;) de los títulos de todas las entradas; xmllint pide --huge");
    }
}

void SizeCheck::commentWritten(const std::string& number, size_t authorBytes) {
    // wp_insert_comment's insert fails on a value its column cannot
    // hold, and the importer says nothing.
    const auto tooLong = [&](const std::string& what) {
        add(FindingKind::wordpressTooLong, item_.file, number + what + ": WordPress lo descarta sin avisar");
    };
    // Measured as WordPress stores the address, not as the page wrote it.
    const size_t urlLength = storedAuthorUrlLength(comment_.authorUrl);
    if (urlLength > wordpress::mostCommentAuthorUrlCharacters) {
        tooLong(" tiene una dirección de autor de " + std::to_string(urlLength) +
                " caracteres una vez guardada (más de 200)");
    }
    if (authorBytes > wordpress::mostCommentAuthorBytes) {
        tooLong(" tiene un autor de " + std::to_string(authorBytes) + " bytes una vez guardado (más de 255)");
    }
    // Each link counted in the content adds relUgcBytes once stored.
    const uint64_t contentBytes = commentBytes_ + commentLinks_.links * relUgcBytes;
    if (contentBytes > wordpress::mostCommentContentBytes) {
        tooLong(" ocupa " + std::to_string(contentBytes) + " bytes una vez guardado (más de 65.535)");
    }
}
