#ifndef ROZOVURAR_CHECK_FINDINGS_H
#define ROZOVURAR_CHECK_FINDINGS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/article.h"

// What a check of an extract can find, in the order the report lists
// them: the losses first.
enum class FindingKind : uint8_t {
    blockNotRead,
    textNotRead,
    piecesNotRead,
    tagsLost,
    blockSkipped,
    pageMissing,
    pageNotListed,
    linkOutside,
    pageInUtf8,
    dateLost,
    bodyMissing,
    uploadLinkBroken,
    uploadReplaced,
    commentNotRead,
    authorLost,
    wordpressRefuses,
    wordpressAlters,
    wordpressTooLong,
    wordpressMerges,
    linkRepaired,
    listingsMerged,
    categoryEmpty,
    borrowedTags,
    borrowedDate,
    noDate,
    dateCarried,
    dateFuture,
    nicenameSuffixed,
    bodyLarge,
    commentNoAuthor,
    imageMissing,
    libraryRefuses,
    libraryUnsure,
    commentUpload,
    imageElsewhere,
    imageCase,
    articleLink,
    declaresUtf8,
};

// The one home of what each kind means, which both reports, the README
// and the browser page show.
struct KindInfo {
    FindingKind kind;
    const char* name;         // as the JSON report names it
    bool loss;                // something will not arrive in WordPress as it stands in the extract
    const char* heading;      // the text report's heading
    const char* description;  // what it means, and what the user can do
    const char* example;      // an extract that gives it
};

// Every kind, in report order.
const std::vector<KindInfo>& findingKinds();
const KindInfo& infoOf(FindingKind kind);

// A finding refers to what it is about by indices into the report's
// tables, each text held once however many findings name it: a thousand
// findings about one article of a 50 KB title cost no more than their
// indices. 32 bits each: a table of four billion texts would not fit in
// memory anyway.
//
// The article, by its title in page bytes: a record's, in
// CheckReport::records, or that of a block that made no record, in
// CheckReport::blockTitles.
struct TitleRef {
    enum class Source : uint8_t { none, record, block };
    Source source = Source::none;
    uint32_t index = 0;
};

struct Finding {
    FindingKind kind;
    TitleRef title;
    uint32_t file = 0;    // in CheckReport::files
    uint32_t detail = 0;  // in CheckReport::details
    uint64_t more = 0;    // findings of its kind for its file past the listed ones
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

// One item as the export would hold it, each value as an XML reader reads
// it back, kept only when asked for (see checkExtract). Used by tests.
struct CheckedTerm {
    std::string name, nicename;
};
struct CheckedComment {
    std::string author, authorUrl, date, content;
};
struct CheckedItem {
    std::string title, pubDate, postDate, postName;
    std::vector<CheckedTerm> categories, tags;
    uint64_t bodyBytes = 0;
    std::vector<CheckedComment> comments;
    bool complete = false;  // its end was written
};

struct CheckReport {
    Summary summary;
    std::optional<Stop> stop;
    std::vector<Finding> findings;  // in extract order
    std::vector<CheckedItem> items;  // only when asked for. Used by tests.
    // What findings refer to. Files are relative to the extract, "/"
    // between names; files and details are UTF-8, and may hold control
    // characters: the reports escape them. Deques, so that a text stays
    // where it is while its table grows.
    std::deque<std::string> files;
    std::deque<std::string> details;
    ArticleList records;
    std::vector<std::string> blockTitles;
};

const std::string& fileOf(const CheckReport& report, const Finding& finding);
const std::string& detailOf(const CheckReport& report, const Finding& finding);
// The title in page bytes (Windows-1252), "" when none.
std::string_view titleOf(const CheckReport& report, const Finding& finding);
// " (y N más como este en el mismo fichero)" after the detail of the last
// finding listed for its kind and file, when others were not listed.
std::string countOfUnlisted(const Finding& finding);

// Whether a user would lose something by converting: a stop, or a finding
// that is a loss.
bool losesSomething(const CheckReport& report);

#endif
