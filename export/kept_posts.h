#ifndef ROZOVURAR_EXPORT_KEPT_POSTS_H
#define ROZOVURAR_EXPORT_KEPT_POSTS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Which posts of an export WordPress keeps. Titles are as an XML reader
// reads them back from the export (see titleReadBack), dates as the post
// date is written (see appendPostDate).

// The posts the importer's post_exists would find, in file order.
// post_exists, asked before each post, finds an earlier post of the same
// date whose title the database's collation takes for the same; with a
// title PHP takes for empty (as written, untrimmed), any post of that
// date. A post dated "0000-00-00 00:00:00" is dated at import, apart from
// every other.
class ExistingPosts {
public:
    struct Found {
        size_t post;  // the first one added under that title and date
        // False while every post that could be found may have been refused
        // (see PostFate::mayBeRefused).
        bool sure;
    };
    std::optional<Found> find(std::string_view title, const std::string& postDate) const;
    // A post that arrives (or, not `sure`, may arrive) under that title and
    // date.
    void add(std::string_view title, const std::string& postDate, size_t post, bool sure = true);

private:
    static void addTo(std::unordered_map<std::string, Found>& posts, std::string key, size_t post, bool sure);
    // "date\ncollation key of the title" and the date alone.
    std::unordered_map<std::string, Found> byTitleAndDate_, byDate_;
};

// What becomes of a post, as far as it is known before its page is read.
enum class PostFate {
    kept,          // arrives, under the name the export gives it
    merged,        // post_exists finds an earlier post: the importer skips it
    mayBeRefused,  // its title is empty to WordPress, which refuses it if its text is empty too
    mayBeMerged,   // post_exists finds it only if an earlier post of that title and date arrives
    pageMissing,   // its link names no page: it is not written
};

struct PlannedPost {
    std::string title;     // read back
    std::string postDate;  // as written
    bool pageFound = true;
};

// The fate of each post, in file order.
std::vector<PostFate> postFates(const std::vector<PlannedPost>& posts);

#endif
