// The document queries, the summary readers and the comment reader over an
// arbitrary page.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export/upload_links.h"
#include "extract/comment_reader.h"
#include "extract/summary_fields.h"
#include "parser/queries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    ParsedPage page(text);
    ElementIterator block = pageTop(page);
    if (findElement("div", "class=articulo", block)) {
        int blocks = 0;
        do {
            LinkGap linkGap;
            readLink(block, linkGap);
            readTitle(block);
            TagsLine tags;
            readTags(block, tags);
            PostDate date;
            DateLine dateLine;
            readDate(date, block, dateLine);
        } while (findNextSibling("div", "class=articulo", block) && ++blocks < 1000);
    }
    // Comments come in document order, each piece inside its own comment.
    UploadLinks links;
    CommentReader comments(pageTop(page), &links, &links);
    PageComment comment;
    NodeIndex last = 0;
    while (comments.next(comment)) {
        if (comment.block.index <= last) std::abort();
        last = comment.block.index;
        for (const ElementIterator& piece : {comment.authorHtml, comment.text}) {
            if (piece.valid() && !liesWithin(piece, comment.block)) std::abort();
        }
    }
    // Searches from any node, last node first, give what a walk of the
    // node's stretch gives (the searches share a table of the page).
    const ElementMatcher tags("p", "class=tags");
    for (NodeIndex from = static_cast<NodeIndex>(std::min<size_t>(page.size(), 300)); from-- > 0;) {
        NodeIndex walked = noNode;
        for (NodeIndex at = from == 0 ? 1 : from; at < page.chainEndOf(from); ++at) {
            if (tags.matches({&page, at})) {
                walked = at;
                break;
            }
        }
        ElementIterator it{&page, from};
        if ((findElement("p", "class=tags", it) ? it.index : noNode) != walked) std::abort();
    }
    for (const char* tag : {"a", "p", "div", "h2", ""}) {
        ElementIterator it = pageTop(page);
        findElement(tag, "", it);
        ElementIterator child = it;
        findChild(tag, "class", child);
        followPath("h2/a", it);
        followPath("/", it);
    }
    return 0;
}
