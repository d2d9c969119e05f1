/*
 * Reports what becomes of a comment's author. authorWritten flags a name written outside a link,
 * which the reader drops, or no author at all. authorStored compares the author with what
 * WordPress would store, and keeps each distinct name's result in authors_, so later comments by
 * the same name are not worked out again.
 */
#include "check/comment_check.h"

#include "chars/ascii.h"
#include "check/shown_text.h"
#include "export/wordpress_rules.h"
#include "parser/queries.h"

void CommentCheck::authorWritten(const std::string& number, const PageComment& comment) {
    const std::string unread =
        comment.authorSource == AuthorSource::noLink ? textWithin(comment.authorParagraph) : std::string();
    // A paragraph of only blank bytes counts as nothing unread, so it falls through to the check
    // for a missing author.
    if (!onlyBlankBytes(unread)) {
        add(FindingKind::authorLost, item_.file,
            number + " tiene su autor, \"" + pageTextInUtf8(unread) + "\", escrito sin enlace: llega sin autor");
    } else if (comment_.author.empty()) {
        add(FindingKind::commentNoAuthor, item_.file, number + " no tiene autor");
    }
}

const CommentCheck::StoredAuthor& CommentCheck::authorStored(const std::string& number) {
    const StoredAuthor& author = storedAuthor(comment_.author);
    if (!author.asWritten) {
        add(FindingKind::wordpressAlters, item_.file,
            number + ": su autor, \"" + comment_.author + "\", llega a WordPress como \"" + author.arrives + "\"");
    }
    return author;
}

const CommentCheck::StoredAuthor& CommentCheck::storedAuthor(const std::string& author) {
    const auto known = authors_.find(author);
    if (known != authors_.end()) return known->second;
    StoredAuthor stored;
    // An empty author keeps the defaults, arriving as written with zero stored bytes, and is
    // cached like any other.
    if (!author.empty()) {
        stored.asWritten = termNameArrivesAsWritten(author, true, stored.arrives);
        stored.storedBytes = termNameAsStored(author).size();
    }
    // The returned reference points into authors_, where it stays valid as later names are added,
    // since rehashing an unordered_map leaves its elements in place.
    return authors_.emplace(author, std::move(stored)).first->second;
}
