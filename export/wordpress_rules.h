#ifndef ROZOVURAR_EXPORT_WORDPRESS_RULES_H
#define ROZOVURAR_EXPORT_WORDPRESS_RULES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What WordPress 6.1 does to the values it imports, for the check to say in
// advance what will not arrive. Every value is UTF-8 as an XML reader reads
// it back from the export (references decoded, CDATA unwrapped). The
// importer runs as an administrator, who has unfiltered_html: kses_init
// then adds no kses filter to titles, contents and excerpts.

// PHP's trim(): blank, tab, LF, CR, NUL and VT at both ends; form feed and
// non-breaking space stay. title_save_pre applies it to every post title.
std::string trimmedAsWordPress(std::string_view value);

// Whether PHP reads the string as false: "" and "0" only ("00", " 0" and
// "0.0" are true).
bool emptyToPhp(std::string_view value);

// wp_insert_post refuses a post ("Content, title, and excerpt are empty.")
// when its title, content and excerpt are all false to PHP after
// sanitize_post(..., 'db'). Only the title is trimmed first
// (title_save_pre); content_save_pre and excerpt_save_pre run
// convert_invalid_entities (and balanceTags, off by default), which never
// make a value false. So a title of " 0 " is empty, a content of " " is not.
bool titleEmptyToWordPress(std::string_view title);
bool contentEmptyToWordPress(std::string_view contentOrExcerpt);

// A byte key for a trimmed title: two titles get equal keys exactly when
// MariaDB's utf8mb4_unicode_520_ci finds them equal at primary strength,
// as post_exists's "post_title = %s" does: case, accents (é = e, ñ = n),
// expansions (ß = ss, Œ = OE, … = ...), compatibility forms (fullwidth Ａ
// = A), Greek and Cyrillic case, ignorable characters (zero-width spaces,
// controls, combining accents count as nothing) and PAD SPACE (trailing
// spaces and non-breaking spaces do not count). MariaDB weighs each
// character on its own, with no contractions, so the key is the
// characters' weights one after another. A byte that starts no character
// (or a surrogate) is kept as it stands.
std::string titleCollationKey(std::string_view utf8title);

// The name wp_insert_term stores for a category or tag (sanitize_term_field
// in the 'db' context runs the pre_term_name filters): sanitize_text_field,
// wp_filter_kses, _wp_specialchars. The result is HTML: "&" is stored as
// "&amp;".
std::string termNameAsStored(std::string_view name);

// Whether the name the site shows (the stored HTML, as a browser reads it)
// is the name written (plain text, such as a file name, or with `html`,
// HTML as a page holds it, shown as a browser shows it, its markup as
// nothing), ignoring what HTML display hides anyway (runs of
// white space, white space at the ends). `arrives` is set to the name the
// site shows, with white space as stored. A named reference that kses keeps
// other than &amp; &lt; &gt; &quot; &apos; and &nbsp; (a name holding the
// text "&eacute;") is left as its reference text in `arrives`, and the name
// does not arrive as written.
bool termNameArrivesAsWritten(std::string_view name, bool html, std::string& arrives);

// PHP's stripslashes, which wp_unslash applies: a backslash goes, the one
// character after it stays ("\\0" gives a zero byte). post_exists unslashes
// the title it looks for, and wp_insert_term the name of a tag the
// importer passes it unslashed: "C:\\fotos" is stored as "C:fotos".
std::string unslashed(std::string_view value);

// Whether a title read back holds markup: a "<" opening a tag, an end tag,
// a comment or a declaration. The importer stores titles as they are and
// themes print them raw, so the site shows it as markup, not as text.
bool holdsMarkup(std::string_view title);

// The length of a comment author's address as wp_insert_comment receives
// it once wp_filter_comment ran its pre_comment_author_url filters:
// esc_url_raw writes "http://" before an address with no scheme (one not
// starting with "/", "#" or "?"), wp_filter_kses writes each "&" as
// "&amp;".
size_t storedAuthorUrlLength(std::string_view url);

// What wp_rel_ugc (a pre_comment_content filter) adds to a comment's
// content: ' rel="nofollow ugc"' in each link's start tag.
constexpr size_t relUgcBytes = 19;

// Counts the start tags of links ("<a" and white space, either case) in a
// text handed over a piece at a time.
struct LinkTagCounter {
    void add(std::string_view piece);
    uint64_t links = 0;
    char last[2] = {0, 0};  // the last two bytes seen
};

// Characters of a UTF-8 text as mb_strlen counts them: a byte that starts
// no valid sequence counts as one.
size_t utf8Characters(std::string_view utf8);

// Column limits. wpdb::insert checks every value against its column before
// sending it (process_field_lengths with get_col_length, then
// strip_invalid_text): a value over the limit would be cut, so the insert
// returns false with no database error, and the importer's call fails. A
// varchar is measured in characters, a text column in bytes.
namespace wordpress {

// wp_comments.comment_author_url varchar(200) (schema.php).
constexpr size_t mostCommentAuthorUrlCharacters = 200;
// wp_comments.comment_author tinytext: 255 bytes (get_col_length).
constexpr size_t mostCommentAuthorBytes = 255;
// wp_comments.comment_content text: 65,535 bytes.
constexpr size_t mostCommentContentBytes = 65535;
// wp_posts.post_title text: 65,535 bytes.
constexpr size_t mostPostTitleBytes = 65535;
// wp_terms.name varchar(200). wp_insert_term of 6.1 has no length check of
// its own: wpdb refuses the insert ("Could not insert term into the
// database.").
constexpr size_t mostTermNameCharacters = 200;
// A nicename (ASCII) as sanitize_title keeps it for a slug: its first 200
// bytes (utf8_uri_encode), less the "-" that then end it.
std::string slugAsCut(const std::string& nicename);
// post_content is longtext, but the whole INSERT statement, the content
// escaped by mysqli_real_escape_string, must fit MariaDB's
// max_allowed_packet, 16 MiB by default in 10.11 (read from the server:
// 16777216). A longer statement fails with "MySQL server has gone away" or
// "packet too large".
constexpr size_t mariaDbMaxAllowedPacket = 16 * 1024 * 1024;

}  // namespace wordpress

// The bytes a value takes in an SQL statement once mysqli_real_escape_string
// has escaped it (NUL, LF, CR, ", ', \ and Ctrl-Z take two), for comparing a
// post with mariaDbMaxAllowedPacket.
size_t escapedSqlBytes(std::string_view value);

// The bytes that escaping adds to a value as the export's file holds it
// (CR LF line ends, read back as LF: the CR is no byte of the value; NUL
// and Ctrl-Z never reach the file), counted a piece at a time.
uint64_t sqlEscapesInWritten(std::string_view written);

// Whether wp_insert_post's INSERT of a post whose content is `contentBytes`
// long as read back, `contentEscapes` more once escaped, fits in
// mariaDbMaxAllowedPacket. Every other column and the statement's own text
// go in the same packet: 556 bytes beside a short title on the server the
// rules were read from (tests/wordpress/confirm_rules.sh); a kilobyte is
// allowed for them, beside the title.
bool postFitsInPacket(uint64_t contentBytes, uint64_t contentEscapes, std::string_view title);

#endif
