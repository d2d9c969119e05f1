#include "export/body.h"

#include "text/entities.h"
#include "text/rebuild_html.h"

void writeArticleBody(ExportStream& out, ElementIterator top) {
    std::string body;
    if (findElement("div", "class=textoarticulo", top)) {
        ElementIterator first = firstChildOf(top);
        body = first.node ? encodeEntities(rebuildHtml(first))
                          : std::string("Error extrayendo contenido del articulo");
    }
    out.print("\t<description></description>\n"
              "\t<content:encoded><![CDATA[%s]]></content:encoded>\n"
              "\t<excerpt:encoded><![CDATA[]]></excerpt:encoded>\n",
              body);
}
