#ifndef ROZOVURAR_EXPORT_WORDPRESS_FILTERS_H
#define ROZOVURAR_EXPORT_WORDPRESS_FILTERS_H

#include <string>
#include <string_view>

// The filters WordPress runs on a term's name, shared by the files that
// put them together (wordpress_rules.h tells what they make of a name).
namespace wordpress {

// PHP's trim() with its default set.
std::string_view phpTrim(std::string_view value);
// _sanitize_text_fields($str, false), the body of sanitize_text_field.
std::string sanitizedTextField(const std::string& value);
// PHP's strip_tags with no allowed tags.
std::string strippedTags(const std::string& text);
// wp_filter_kses with the pre_term_name context ($allowedtags).
std::string filteredKses(const std::string& text);
// _wp_specialchars($text, $quotes, false, false).
std::string specialChars(const std::string& text, bool quotes);
// The stored HTML as a browser reads it; `unknownReference` is set when it
// holds a named reference the display leaves as its text.
std::string shownHtml(const std::string& stored, bool& unknownReference);
// What HTML display hides: runs of white space, and white space at the ends.
std::string displayed(std::string_view text);

}  // namespace wordpress

#endif
