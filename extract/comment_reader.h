#ifndef ROZOVURAR_EXTRACT_COMMENT_READER_H
#define ROZOVURAR_EXTRACT_COMMENT_READER_H

#include <string>
#include <vector>

#include "extract/article.h"
#include "extract/comment_date.h"
#include "parser/queries.h"
#include "text/rebuild_html.h"

// Where a comment's author came from.
enum class AuthorSource {
    none,    // no author paragraph, or one that holds nothing
    noLink,  // a paragraph without a link: its text is not read
    link,    // the paragraph's first link (which may be empty)
};

// Where a comment's date came from.
enum class CommentDateSource {
    none,       // no info paragraph
    link,       // the info paragraph's first link
    plainText,  // the info paragraph itself, which has no link
};

// One reader comment as its article page shows it. A piece the comment
// lacks leaves its fields empty (the date zero).
struct PageComment {
    ElementIterator block;       // the div "class=comentario"
    std::string author;          // inner HTML of the author paragraph's first link
    ElementIterator authorHtml;  // the first node of that HTML, invalid when none
    std::string authorUrl;       // that link's href
    AuthorSource authorSource = AuthorSource::none;
    ElementIterator authorParagraph;  // invalid when none
    PostDate date;               // from the info paragraph's first link, or the paragraph itself
    CommentDateSource dateSource = CommentDateSource::none;
    std::string dateText;        // the HTML the date was read from
    bool dateReadWhole = false;  // every separator and number of the date was there
    ElementIterator text;        // first child of the comment text, invalid when none
};

// The comments of an article page, in page order: every div
// "class=comentario" at any depth, except one inside the text element of a
// comment around it (it is part of that text) and one holding none of the
// three pieces (a wrapper, a "no comments yet" box). A reply nested in its
// comment, outside the text, is a comment of its own, after its parent.
// Each comment's author paragraph, text element and info paragraph are the
// first inside its own element that no comment element nested in it holds:
// a comment never takes a piece of another.
class CommentReader {
public:
    // The authors' HTML is rebuilt with `authors`, the dates' HTML with
    // `dates`: the tags each rewrites are its caller's decision (see
    // rebuildHtmlInto; null rewrites none).
    CommentReader(ElementIterator top, NodeRewriter* authors, NodeRewriter* dates);
    // The next comment into `comment` (its strings keep their buffers);
    // false when there is none.
    bool next(PageComment& comment);

private:
    struct Pieces {
        NodeIndex block;
        NodeIndex author = noNode;
        NodeIndex text = noNode;
        NodeIndex info = noNode;
    };
    const ParsedPage* page_ = nullptr;
    std::vector<Pieces> comments_;
    size_t next_ = 0;
    NodeRewriter* authors_;
    NodeRewriter* dates_;
};

#endif
