/*
 * Writes the category list, one block per distinct category name, sorted, each with its nicename.
 */
#include "export/category_list.h"

#include <set>

void writeCategoryList(ExportStream& out, const ArticleList& list, Nicenames& nicenames) {
    // std::string compares its bytes as unsigned values, the order wanted.
    std::set<std::string> names;
    for (const Article& article : list) names.insert(article.category);
    // The set drops duplicates, so each name gets a single block and a single nicenameOf call,
    // made in sorted order.
    for (const std::string& name : names) {
        out.print("\t<wp:category>\n"
                  "\t\t<wp:category_nicename>%s</wp:category_nicename>\n"
                  "\t\t<wp:category_parent></wp:category_parent>\n"
                  "\t\t<wp:cat_name><![CDATA[%s]]></wp:cat_name>\n"
                  "\t</wp:category>\n",
                  nicenameOf(nicenames, name), name);
    }
}
