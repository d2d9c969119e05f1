#include "export/category_list.h"

#include <set>

#include "text/slug.h"

void writeCategoryList(ExportStream& out, const ArticleList& list) {
    // std::string compares its bytes as unsigned values, the order wanted.
    std::set<std::string> names;
    for (const Article& article : list) names.insert(article.category);
    for (const std::string& name : names) {
        out.print("\t<wp:category>\n"
                  "\t\t<wp:category_nicename>%s</wp:category_nicename>\n"
                  "\t\t<wp:category_parent></wp:category_parent>\n"
                  "\t\t<wp:cat_name><![CDATA[%s]]></wp:cat_name>\n"
                  "\t</wp:category>\n",
                  makeSlug(name), name);
    }
}
