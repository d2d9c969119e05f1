#ifndef ROZOVURAR_EXTRACT_COMMENT_READER_H
#define ROZOVURAR_EXTRACT_COMMENT_READER_H

#include <string>
#include <vector>

#include "extract/article.h"
#include "parser/queries.h"

// One reader comment as its article page shows it.
struct PageComment {
    ElementIterator block;  // the div "class=comentario"
    std::string author;     // inner HTML of the author paragraph's first link
    ElementIterator authorHtml;  // the first node of that HTML, invalid when none
    std::string authorUrl;  // that link's href
    PostDate date;          // from the inner HTML of the info paragraph's first link
    ElementIterator text;   // first child of the comment text, invalid when none
};

// The comments of an article page, in page order: the first div
// "class=comentario" under the top, then each sibling after it, for as long
// as a comment has its author and info paragraphs, its info paragraph a
// link, and at least two siblings follow it.
class CommentReader {
public:
    explicit CommentReader(ElementIterator top) : scan_(top) {}
    // The next comment into `comment` (its strings keep their buffers);
    // false when there is none.
    bool next(PageComment& comment);

private:
    ElementIterator scan_;
    bool done_ = false;
    std::string dateHtml_;
};

// Every div of a page that the reader would take for a comment, in
// document order, wherever it stands.
void findEveryComment(const ParsedPage& page, std::vector<ElementIterator>& comments);

#endif
