#include "check_agreement.h"

#include <gtest/gtest.h>

#include "check/check_extract.h"

namespace {

struct ExportedItem {
    std::string title;
    size_t comments = 0;
    bool complete = false;
};

std::vector<ExportedItem> itemsOf(const std::string& file) {
    std::vector<ExportedItem> items;
    for (size_t at = file.find("<item>"); at != std::string::npos;) {
        const size_t next = file.find("<item>", at + 1);
        const std::string item = file.substr(at, next == std::string::npos ? std::string::npos : next - at);
        ExportedItem exported;
        const size_t title = item.find("<title>") + 7;
        exported.title = item.substr(title, item.find("</title>") - title);
        for (size_t c = item.find("<wp:comment>"); c != std::string::npos; c = item.find("<wp:comment>", c + 1)) {
            ++exported.comments;
        }
        exported.complete = item.find("</item>") != std::string::npos;
        items.push_back(exported);
        at = next;
    }
    return items;
}

// The message of the console's error line, "" when there is none.
std::string errorOf(const std::string& console) {
    const size_t at = console.find("\nError: ");
    if (at == std::string::npos) return "";
    return console.substr(at + 8, console.find('\n', at + 8) - at - 8);
}

}  // namespace

void expectCheckAgrees(const std::vector<std::string>& arguments, const CommandResult& result) {
    if (arguments.size() != 2 || testingWindowsBuild()) return;
    const std::string message = errorOf(result.console);
    if (message.rfind("No se puede", 0) == 0) return;

    const CheckReport report = checkExtract(arguments[0]);
    SCOPED_TRACE("check of " + arguments[0] + " against its conversion");
    if (message.empty()) {
        EXPECT_FALSE(report.stop) << "the check stops with " << report.stop->message;
    } else {
        EXPECT_TRUE(report.stop) << "the conversion stopped with " << message;
        if (report.stop) {
            EXPECT_EQ(report.stop->message, message);
        }
    }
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
    if (!isRegularFile(arguments[1])) return;
    const std::vector<ExportedItem> exported = itemsOf(readFile(arguments[1]));
    const size_t written = report.items.size();
    ASSERT_EQ(exported.size(), written) << "items";
    EXPECT_EQ(report.summary.posts, written);
    size_t comments = 0;
    for (size_t i = 0; i < written; ++i) {
        EXPECT_EQ(report.items[i].title, exported[i].title) << "item " << i;
        EXPECT_TRUE(exported[i].complete) << "item " << i;
        EXPECT_EQ(report.items[i].comments, exported[i].comments) << "comments of item " << i;
        comments += exported[i].comments;
    }
    EXPECT_EQ(report.summary.comments, comments);
}
