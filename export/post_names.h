#ifndef ROZOVURAR_EXPORT_POST_NAMES_H
#define ROZOVURAR_EXPORT_POST_NAMES_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Post names (wp:post_name) as WordPress 6.1 stores them for an imported
// post. The names handled here are ASCII slugs: lower-case letters,
// digits and "-" (see makeSlug).

namespace wordpress {
// wp_posts.post_name varchar(200); sanitize_title keeps 200 bytes of a name.
constexpr size_t mostPostNameCharacters = 200;
}  // namespace wordpress

// The name wp_insert_post keeps of the one it is given (sanitize_title):
// its first 200 bytes, without the "-" that then end it.
std::string postNameAsSaved(std::string_view name);

// _truncate_post_slug: a name cut to `length` bytes when longer, without
// the "-" that then end it.
std::string truncatedPostName(std::string_view name, size_t length);

// Whether wp_unique_post_slug refuses a post's name as it stands, whoever
// holds it: the names of feeds (feed, rdf, rss, rss2, atom) and "embed",
// which the site's addresses use.
bool reservedPostName(std::string_view name);

// Names held by posts, taken one at a time and never given back.
class TakenPostNames {
public:
    // False when `name` is held already.
    bool take(const std::string& name);
    // The first of name-2, name-3 ... that is free, as wp_unique_post_slug
    // numbers a name: cut to leave room for the number. Taken.
    std::string takeNumbered(std::string_view name);

private:
    std::unordered_set<std::string> taken_;
    // Per name that had to be numbered, the number it got last: the ones
    // below it are all taken, so a run of equal names costs one try each.
    std::unordered_map<std::string, size_t> lastNumber_;
};

// The names of the posts of one export file: the wanted name when no
// earlier post of the file has it, else numbered. An empty name stays
// empty: WordPress names such a post by its number.
class UniquePostNames {
public:
    std::string give(std::string_view wanted);

private:
    TakenPostNames given_;
};

// The name WordPress stores for a post imported with the name `written`,
// after the posts that took `stored` (wp_insert_post: sanitize_title, then
// wp_unique_post_slug). Empty for an empty name.
std::string storedPostName(std::string_view written, TakenPostNames& stored);

// The names WordPress stores for the posts of a file imported in order,
// given the name each is written with and whether it arrives: empty for
// one that does not.
std::vector<std::string> storedPostNames(const std::vector<std::string>& written, const std::vector<bool>& arrives);

#endif
