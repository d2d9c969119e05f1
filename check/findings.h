#ifndef ROZOVURAR_CHECK_FINDINGS_H
#define ROZOVURAR_CHECK_FINDINGS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a check of an extract can find, in the order the report lists them.
enum class FindingKind {
    blockNotRead,
    blockSkipped,
    pageMissing,
    linkOutside,
    linkRepaired,
    listingsMerged,
    borrowedTags,
    borrowedDate,
    noDate,
    datePartial,
    dateCarried,
    nicenameSuffixed,
    bodyMissing,
    bodyLarge,
    commentNotRead,
    commentNoAuthor,
    imageMissing,
    imageElsewhere,
    wordpressRefuses,
    wordpressMerges,
};

struct KindInfo {
    FindingKind kind;
    const char* name;     // as the JSON report names it
    bool loss;            // something will not arrive in WordPress
    const char* heading;  // the text report's heading
};

// Every kind, in report order.
const std::vector<KindInfo>& findingKinds();
const KindInfo& infoOf(FindingKind kind);

// Strings are UTF-8 and may hold control characters: the reports escape
// them.
struct Finding {
    FindingKind kind;
    std::string file;     // relative to the extract, "/" between names
    std::string article;  // the title as read, "" when none
    std::string detail;
};

// Where the converter would stop, and its message.
struct Stop {
    std::string file;
    std::string article;
    std::string message;
    // The post whose item would be the last, cut short; none when the
    // conversion would stop before writing anything.
    std::optional<size_t> post;
};

struct Summary {
    size_t categories = 0;  // category pages
    size_t blocks = 0;      // article blocks visited
    size_t posts = 0;       // items, after merging an article's records
    size_t comments = 0;    // comments written
    size_t tags = 0;        // distinct tag names
};

// One item as the export would hold it.
struct CheckedItem {
    std::string title;  // as the export's title line writes it
    size_t comments = 0;
    bool pageRead = false;
};

struct CheckReport {
    Summary summary;
    std::optional<Stop> stop;
    std::vector<Finding> findings;  // in extract order
    std::vector<CheckedItem> items;
};

// Whether a user would lose something by converting: a stop, or a finding
// that is a loss.
bool losesSomething(const CheckReport& report);

#endif
