#ifndef ROZOVURAR_EXTRACT_PAGE_MARKUP_H
#define ROZOVURAR_EXTRACT_PAGE_MARKUP_H

#include <string_view>

// The elements the readers look for in an extract's pages, each by its tag
// name and the selector it must meet (see findElement): named once, for the
// readers and for a check of what they would pass over.
struct MarkedElement {
    std::string_view tag;
    std::string_view selector;
};

// On a category page: an article, its tags and its date line.
inline constexpr MarkedElement articleBlock{"div", "class=articulo"};
inline constexpr MarkedElement tagsParagraph{"p", "class=tags"};
inline constexpr MarkedElement dateBlock{"div", "class=infoadicional"};
// On an article page: its text, and each comment with its three pieces.
inline constexpr MarkedElement articleBody{"div", "class=textoarticulo"};
inline constexpr MarkedElement commentBlock{"div", "class=comentario"};
inline constexpr MarkedElement commentAuthor{"p", "class=autorcomentario"};
inline constexpr MarkedElement commentText{"div", "class=textocomentario"};
inline constexpr MarkedElement commentInfo{"p", "class=infocomentario"};

#endif
