#ifndef ROZOVURAR_EXPORT_POST_NAMES_H
#define ROZOVURAR_EXPORT_POST_NAMES_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

// The names of the posts of one export file, each given as
// wp_unique_post_slug gives it to a post imported after all those before
// it: the wanted name as saved when free, else that name cut to leave room
// for "-2", "-3" ..., the first free. So WordPress keeps every name given
// here as it stands, and each names its own post. An empty name stays
// empty: WordPress names such a post by its number.
class UniquePostNames {
public:
    std::string give(std::string_view wanted);

private:
    std::unordered_set<std::string> given_;
    // Per saved name that had to be numbered, the number it got last: the
    // ones below it were all given already, and names are never given back,
    // so a run of equal titles costs one try each.
    std::unordered_map<std::string, size_t> lastNumber_;
};

#endif
