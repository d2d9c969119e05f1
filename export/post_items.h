#ifndef ROZOVURAR_EXPORT_POST_ITEMS_H
#define ROZOVURAR_EXPORT_POST_ITEMS_H

#include <string>
#include <vector>

#include "export/export_writer.h"
#include "export/nicenames.h"
#include "extract/article.h"
#include "extract/article_page.h"

// One post: the first record of an article and the distinct categories of
// every record of it, in list order.
struct Post {
    const Article* article;
    std::vector<std::string> categories;
};

// The posts of a list, in the order of their first records. Records of one
// article (same link, title and date) make one post.
std::vector<Post> gatherPosts(const ArticleList& list);

// The page of each post, in post order (see findArticlePage).
std::vector<ArticlePage> findPostPages(const std::vector<Post>& posts, const std::string& directory);

// The nicenames given out in one export file, per kind.
struct TermNicenames {
    Nicenames categories;
    Nicenames tags;
};

// The item of one post, numbered `postNumber`, its body and comments read
// from its page. A post whose link names no page fails with "Fichero no
// encontrado" after its head and tags are written, as does a page that
// cannot be read.
void writePostItem(ExportWriter& out, const Post& post, const ArticlePage& articlePage, const std::string& directory,
                   TermNicenames& nicenames, int postNumber);

#endif
