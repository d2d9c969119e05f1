/*
 * Runs the check on the same extract as a conversion and compares the two. The export is read back
 * with libxml into CheckedItem values, the way the importer would read it. expectCheckAgrees drops
 * a leading "--sitio" pair and accepts only the extract-plus-export form. It moves the export
 * aside, runs checkExtract and puts the export back. It then matches the check's stop against the
 * console's "Error: " line. Only when writing finished without error does it compare the items
 * field by field: terms, comments, body size, and the summary's post and comment totals.
 */
#include "check_agreement.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <string_view>

#include "check/check_extract.h"
#include "export/site_address.h"
#include "xml_nodes.h"

namespace {

// Keeps four fields of one wp:comment element. A repeated field overwrites the earlier one, and a
// missing field stays empty.
CheckedComment commentOf(const xmlNode* comment) {
    CheckedComment read;
    for (const xmlNode* field = comment->children; field; field = field->next) {
        if (field->type != XML_ELEMENT_NODE) continue;
        const std::string name = nameOf(field);
        if (name == "wp:comment_author") read.author = contentOf(field);
        if (name == "wp:comment_author_url") read.authorUrl = contentOf(field);
        if (name == "wp:comment_date") read.date = contentOf(field);
        if (name == "wp:comment_content") read.content = contentOf(field);
    }
    return read;
}

CheckedItem itemOf(const xmlNode* item) {
    CheckedItem read;
    // Set only once xmlReadMemory has parsed the whole export, so the parsed side is always
    // complete. expectSameItem requires the check's own item to claim completeness as well.
    read.complete = true;  // libxml read the whole document
    for (const xmlNode* field = item->children; field; field = field->next) {
        if (field->type != XML_ELEMENT_NODE) continue;
        const std::string name = nameOf(field);
        if (name == "title") read.title = contentOf(field);
        if (name == "pubDate") read.pubDate = contentOf(field);
        // Only the body's size is compared. NOCDATA has already merged CDATA sections into plain
        // text, so this is the decoded length.
        if (name == "content:encoded") read.bodyBytes = contentOf(field).size();
        if (name == "wp:post_date") read.postDate = contentOf(field);
        if (name == "wp:post_name") read.postName = contentOf(field);
        if (name == "wp:comment") read.comments.push_back(commentOf(field));
        // Of the two lines per term, the one with its nicename.
        if (name == "category" && xmlHasProp(field, reinterpret_cast<const xmlChar*>("nicename"))) {
            (attributeOf(field, "domain") == "tag" ? read.tags : read.categories)
                .push_back({contentOf(field), attributeOf(field, "nicename")});
        }
    }
    return read;
}

// An attachment item of an export made for a site: a file, not a post.
bool isAttachment(const xmlNode* item) {
    // Decided by the first wp:post_type found. An item that has none is treated as a post.
    for (const xmlNode* field = item->children; field; field = field->next) {
        if (field->type == XML_ELEMENT_NODE && nameOf(field) == "wp:post_type") {
            return contentOf(field) == "attachment";
        }
    }
    return false;
}

// The posts of an export, read as WordPress's importer reads the file.
std::vector<CheckedItem> itemsOf(const std::string& file) {
    std::vector<CheckedItem> items;
    // NONET stops libxml from fetching anything over the network. HUGE lifts its size limits for
    // large bodies, such as ones over ten megabytes.
    xmlDoc* document = xmlReadMemory(file.data(), static_cast<int>(file.size()), "export.xml", nullptr,
                                     XML_PARSE_HUGE | XML_PARSE_NONET | XML_PARSE_NOCDATA);
    EXPECT_NE(document, nullptr) << "libxml refuses the export";
    // When libxml refuses the file, the test has already failed above. An empty list is returned,
    // and the caller's item-count assertion then reports the mismatch.
    if (!document) return items;
    for (const xmlNode* node : itemNodes(document)) {
        if (!isAttachment(node)) items.push_back(itemOf(node));
    }
    xmlFreeDoc(document);
    return items;
}

void expectSameTerms(const std::vector<CheckedTerm>& checked, const std::vector<CheckedTerm>& exported) {
    // A count mismatch leaves only this helper, so expectSameItem still compares the tags and
    // comments.
    ASSERT_EQ(checked.size(), exported.size());
    for (size_t i = 0; i < checked.size(); ++i) {
        EXPECT_EQ(checked[i].name, exported[i].name) << i;
        EXPECT_EQ(checked[i].nicename, exported[i].nicename) << i;
    }
}

void expectSameItem(const CheckedItem& checked, const CheckedItem& exported) {
    EXPECT_EQ(checked.title, exported.title);
    EXPECT_EQ(checked.pubDate, exported.pubDate);
    EXPECT_EQ(checked.postDate, exported.postDate);
    EXPECT_EQ(checked.postName, exported.postName);
    EXPECT_EQ(checked.bodyBytes, exported.bodyBytes);
    EXPECT_TRUE(checked.complete);
    {
        SCOPED_TRACE("categories");
        expectSameTerms(checked.categories, exported.categories);
    }
    {
        SCOPED_TRACE("tags");
        expectSameTerms(checked.tags, exported.tags);
    }
    ASSERT_EQ(checked.comments.size(), exported.comments.size()) << "comments";
    for (size_t i = 0; i < checked.comments.size(); ++i) {
        SCOPED_TRACE("comment " + std::to_string(i));
        EXPECT_EQ(checked.comments[i].author, exported.comments[i].author);
        EXPECT_EQ(checked.comments[i].authorUrl, exported.comments[i].authorUrl);
        EXPECT_EQ(checked.comments[i].date, exported.comments[i].date);
        EXPECT_EQ(checked.comments[i].content, exported.comments[i].content);
    }
}

// The message of the console's error line, "" when there is none.
std::string errorOf(const std::string& console) {
    // The offset 8 is the length of "\nError: ". For example, "x\nError: Falta\n" gives at = 1 and
    // returns "Falta". If the line has no trailing newline, find gives npos and the substring runs
    // to the end of the console.
    const size_t at = console.find("\nError: ");
    if (at == std::string::npos) return "";
    return console.substr(at + 8, console.find('\n', at + 8) - at - 8);
}

}  // namespace

void expectCheckAgrees(const std::vector<std::string>& givenArguments, const CommandResult& result) {
    // An export made for a site is checked for the same site.
    std::vector<std::string> arguments = givenArguments;
    std::string site;
    // For "--sitio URL extract export", the first two arguments are removed. If the site address
    // cannot be read, nothing is checked.
    if (arguments.size() == 4 && arguments[0] == "--sitio") {
        std::string problem;
        if (!readSiteAddress(arguments[1], site, problem)) return;
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // Only "extract export" calls are compared, and Windows builds are skipped. Errors whose
    // message begins "No se puede" also end the comparison before the check runs.
    if (arguments.size() != 2 || testingWindowsBuild()) return;
    const std::string message = errorOf(result.console);
    if (message.rfind("No se puede", 0) == 0) return;

    // An export written inside the extract was no page when the converter
    // looked for its pages: out of the way while the check looks.
    const std::string& exportFile = arguments[1];
    const std::string aside = exportFile + ".aside-for-the-check";
    // The export is moved only when it is a regular file and the rename succeeds. It is renamed
    // back after the check, and the moved flag later decides whether it can be read back.
    const bool moved = isRegularFile(exportFile) && std::rename(exportFile.c_str(), aside.c_str()) == 0;
    const CheckReport report = checkExtract(GivenPath{arguments[0]}, true, site);
    if (moved) {
        EXPECT_EQ(std::rename(aside.c_str(), exportFile.c_str()), 0);
    }
    SCOPED_TRACE("check of " + arguments[0] + " against its conversion");
    if (message.empty()) {
        EXPECT_FALSE(report.stop) << "the check stops with " << report.stop->message;
    } else {
        EXPECT_TRUE(report.stop) << "the conversion stopped with " << message;
        if (report.stop) {
            EXPECT_EQ(report.stop->message, message);
        }
    }
    // The console line "Guardando articulos..." shows the conversion reached writing. A stop
    // before that must not be a stop among the posts.
    const bool phaseTwo = result.console.find("Guardando articulos...") != std::string::npos;
    if (!phaseTwo) {
        if (report.stop) {
            EXPECT_FALSE(report.stop->post) << "the conversion stopped before writing";
        }
        return;
    }

    if (!message.empty()) {
        // A conversion that stops while writing puts no export in place, so
        // there are no items to compare; the check must stop among the
        // posts too.
        if (report.stop) {
            EXPECT_TRUE(report.stop->post) << "the conversion stopped while writing";
        }
        return;
    }

    // A device or FIFO took the export: there is nothing to read back.
    if (!moved) return;
    const std::vector<CheckedItem> exported = itemsOf(readFile(arguments[1]));
    // Items are compared by position, so the check must report posts in the same order the export
    // holds them.
    ASSERT_EQ(report.items.size(), exported.size()) << "items";
    EXPECT_EQ(report.summary.posts, exported.size());
    size_t comments = 0;
    for (size_t i = 0; i < exported.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        expectSameItem(report.items[i], exported[i]);
        comments += exported[i].comments.size();
    }
    EXPECT_EQ(report.summary.comments, comments);
}
