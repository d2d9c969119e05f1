/*
 * Writes an item's three body lines, its content CDATA section taken from the article page's body
 * div.
 */
#include "export/body.h"

#include "export/inner_html.h"

void writeArticleBody(ExportStream& out, ElementIterator top) {
    out.print("\t<description></description>\n"
              "\t<content:encoded><![CDATA[");
    if (findElement("div", "class=textoarticulo", top)) {
        ElementIterator first = firstChildOf(top);
        if (first.valid()) {
            printInnerHtml(out, first, true);
        } else {
            // A body div without a child gives this text, and no body div at all leaves the
            // content empty.
            out.print("%s", "Error extrayendo contenido del articulo");
        }
    }
    out.print("]]></content:encoded>\n"
              "\t<excerpt:encoded><![CDATA[]]></excerpt:encoded>\n");
}
