<?php
// Asks WordPress itself, through its own functions on a real database,
// whether the rules that export/wordpress_rules.h and check/item_check.cpp
// assume hold, and prints one line per rule: what is asked, what the check
// expects, what WordPress gave, OK or DIFFERS. Run by confirm_rules.sh
// beside it, which starts the database and sets the environment read here.
// Usage: php confirm_rules.php install|check
// (environment: WORDPRESS_DIR, CONTENT_DIR, DB_SOCKET, DB_NAME, DB_USER,
// DB_PASSWORD). "install" runs wp_install; "check" prints the rules and
// exits 1 when one differs.
$mode = $argv[1] ?? '';
if ($mode !== 'install' && $mode !== 'check') {
    fwrite(STDERR, "usage: php confirm_rules.php install|check\n");
    exit(2);
}

// Configured here rather than by a wp-config.php, so that Debian's copy,
// which reads /etc/wordpress, is used unchanged.
define('ABSPATH', rtrim(getenv('WORDPRESS_DIR') ?: '/usr/share/wordpress', '/') . '/');
define('WP_CONTENT_DIR', getenv('CONTENT_DIR'));
define('DB_NAME', getenv('DB_NAME'));
define('DB_USER', getenv('DB_USER'));
define('DB_PASSWORD', getenv('DB_PASSWORD'));
define('DB_HOST', 'localhost:' . getenv('DB_SOCKET'));
// As wp-config-sample.php: wpdb makes utf8 utf8mb4, with the collation
// utf8mb4_unicode_520_ci where the server has it.
define('DB_CHARSET', 'utf8');
define('DB_COLLATE', '');
define('DISABLE_WP_CRON', true);
if ($mode === 'install') define('WP_INSTALLING', true);
$table_prefix = 'wp_';
$_SERVER['HTTP_HOST'] = 'localhost';
$_SERVER['SERVER_NAME'] = 'localhost';
$_SERVER['REQUEST_URI'] = '/';

// No request leaves the machine (wp_install tests pretty permalinks over
// HTTP) and no mail is sent: hooked before WordPress loads.
function confirm_rules_offline() { return new WP_Error('offline', 'no network here'); }
$wp_filter = array('pre_http_request' => array(10 => array(
    array('function' => 'confirm_rules_offline', 'accepted_args' => 1))));
function wp_mail() { return true; }

require ABSPATH . 'wp-settings.php';
// Failed queries are expected here: said by the rule lines, not logged.
$wpdb->suppress_errors(true);

if ($mode === 'install') {
    require_once ABSPATH . 'wp-admin/includes/upgrade.php';
    $installed = wp_install('Reglas', 'admin', 'admin@example.com', false, '', 'clave-de-prueba');
    exit(empty($installed['user_id']) ? 1 : 0);
}

require_once ABSPATH . 'wp-admin/includes/post.php';
require_once ABSPATH . 'wp-admin/includes/taxonomy.php';
// The importer runs as an administrator: kses_init, run by
// set_current_user, then filters no title, content or excerpt.
wp_set_current_user(1);

$differs = 0;
function shown($value) { return json_encode($value, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES); }
function rule($what, $expects, $gave) {
    global $differs;
    $same = $expects === $gave;
    if (!$same) ++$differs;
    echo $what, ' | check expects: ', $expects, ' | WordPress: ', $gave, ' | ', $same ? 'OK' : 'DIFFERS', "\n";
}
// What a call that may fail gave: its id, or why it failed.
function outcome($result) {
    global $wpdb;
    if (is_wp_error($result)) {
        $data = $result->get_error_data();
        return 'refused (' . $result->get_error_code() . (is_string($data) && $data !== '' ? ': ' . $data : '') . ')';
    }
    if (!$result) return 'refused (' . shown($result) . ($wpdb->last_error !== '' ? ': ' . $wpdb->last_error : '') . ')';
    return 'stored';
}
function insertPost($title, $content, $date) {
    return wp_insert_post(wp_slash(array('post_title' => $title, 'post_content' => $content, 'post_status' => 'publish',
        'post_type' => 'post', 'post_author' => 1, 'post_date' => $date)), true);
}
function storedTerm($id) {
    global $wpdb;
    // get_row, since get_var gives null for an empty name.
    $row = $wpdb->get_row($wpdb->prepare("SELECT name FROM $wpdb->terms WHERE term_id = %d", $id));
    return $row ? $row->name : null;
}

global $wpdb, $wp_version;
echo 'WordPress ', $wp_version, ', PHP ', PHP_VERSION, ', ', $wpdb->get_var('SELECT VERSION()'), "\n";
$column = $wpdb->get_row("SHOW FULL COLUMNS FROM $wpdb->posts LIKE 'post_title'");
rule('collation of wp_posts.post_title (titles compare by it)', 'utf8mb4_unicode_520_ci', $column->Collation);

// --- post_exists, which the importer asks before each post, by title and
// date. Each case has its own day, so that no case finds another's post.
$day = strtotime('2008-07-10 08:00:00 UTC');
$case = 0;
function existsAfter($earlier, $asked, $minutesLater = 0) {
    global $day, $case;
    $date = gmdate('Y-m-d H:i:s', $day + 86400 * ++$case);
    $id = insertPost($earlier, 'texto', $date);
    if (is_wp_error($id)) return 'the earlier post was refused: ' . $id->get_error_code();
    $found = post_exists($asked, '', gmdate('Y-m-d H:i:s', $day + 86400 * $case + 60 * $minutesLater));
    return $found === $id ? 'finds it' : ($found ? 'finds another post' : 'finds none');
}
foreach (array(
    array('Viaje a Roma', 'VIAJE A ROMA', true),
    array('Éxito total', 'Exito total', true),
    array('ÑANDÚ', 'Nandu', true),
    array('Viaje a Roma', 'Viaje a Roma   ', true),
    array('Viaje a Roma   ', 'Viaje a Roma', true),
    array('Viaje a Roma', "Viaje a Roma\u{A0}", true),
    array('Straße', 'STRASSE', true),
    array('Fin…', 'Fin...', true),
    array('Canci&oacute;n', 'Cancion', false),
    array('Canci&oacute;n', 'Canción', false),
    array('Viaje a Roma', 'Viaje a Rome', false),
    // Beyond Windows-1252, as numeric references in a title arrive.
    array('Viaje a Roma', 'ＶＩＡＪＥ a Ｒｏｍａ', true),
    array('Roma', "Ro\u{200B}ma\u{200D}", true),
    array('Ελλάδα', 'ΕΛΛΑΔΑ', true),
    array('Москва', 'МОСКВА', true),
    array('Иод', 'Йод', false),
    array('0', "0\u{200B}", true),
) as list($earlier, $asked, $same)) {
    rule('post_exists(' . shown($asked) . ') after ' . shown($earlier) . ', same date', $same ? 'finds it' : 'finds none',
        existsAfter($earlier, $asked));
}
rule('post_exists("Viaje a Roma") after "Viaje a Roma", a minute later', 'finds none',
    existsAfter('Viaje a Roma', 'Viaje a Roma', 1));
// post_exists unslashes the title it looks for; the importer stores a post
// with wp_insert_post(wp_slash(...)), so its backslashes stay.
rule('post_exists("Ruta C:\\temp") after "Ruta C:\\temp", same date', 'finds none',
    existsAfter('Ruta C:\\temp', 'Ruta C:\\temp'));
rule('post_exists("Mapa 1\\2") after "Mapa 12", same date', 'finds it', existsAfter('Mapa 12', 'Mapa 1\\2'));
foreach (array('0', '') as $title) {
    rule('post_exists(' . shown($title) . ') after "Otra entrada", same date (a title false to PHP matches any)',
        'finds it', existsAfter('Otra entrada', $title));
}

// --- wp_insert_post refuses a post whose title (trimmed), content and
// excerpt are all false to PHP.
$date = gmdate('Y-m-d H:i:s', $day + 86400 * ++$case);
foreach (array(
    array(' 0 ', '0', 'refused (empty_content)'),
    array('', '0', 'refused (empty_content)'),
    array(' ', ' ', 'stored'),
    array('0', ' ', 'stored'),
    array('00', '', 'stored'),
) as list($title, $content, $expects)) {
    rule('wp_insert_post title ' . shown($title) . ', content ' . shown($content), $expects,
        outcome(insertPost($title, $content, $date)));
}

// --- Titles as the converter writes them, once the importer's XML parser
// has read the title line: stored as they stand, and printed by themes as
// get_the_title() gives them, as HTML. A browser must show the text the
// category page showed, never markup.
foreach (array(
    array('&lt;script&gt;alert(1)&lt;/script&gt;', '<script>alert(1)</script>'),
    array('&#60;i&#62;cursiva&#60;/i&#62; y &#x3C;b&#x3E;', '<i>cursiva</i> y <b>'),
    array('El car&aacute;cter &amp;nbsp; y AT&amp;amp;T', 'El carácter &nbsp; y AT&amp;T'),
    array('Flecha &amp;#8594;', 'Flecha &#8594;'),
    array('Hola &lt;img src=x onerror=alert(1)>', 'Hola <img src=x onerror=alert(1)>'),
    array('Tom & Jerry, a < b', 'Tom & Jerry, a < b'),
) as list($title, $page)) {
    $id = insertPost($title, 'texto', $date);
    if (is_wp_error($id)) {
        $gave = outcome($id);
    } else {
        $stored = get_post($id)->post_title;
        $html = get_the_title($id);
        $gave = ($stored === $title ? 'stored as it stands' : 'stored as ' . shown($stored)) . ', shown as '
            . (preg_match('#<[A-Za-z/!?]#', $html) ? 'markup ' . shown($html)
                : 'text ' . shown(html_entity_decode($html, ENT_QUOTES | ENT_HTML5, 'UTF-8')));
    }
    rule('wp_insert_post title ' . shown($title) . ', then get_the_title', 'stored as it stands, shown as text '
        . shown($page), $gave);
}

// --- Terms: the importer creates categories with wp_insert_category and
// tags with wp_insert_term, each with the nicename of the export as slug.
foreach (array(
    array('100%ecológico', 'post_tag', '100ológico'),
    array('<b>', 'category', ''),
    array('Viajes & rutas', 'post_tag', 'Viajes &amp; rutas'),
    array('Canci&oacute;n', 'post_tag', 'Canci&oacute;n'),
) as $n => list($name, $taxonomy, $expects)) {
    $result = wp_insert_term(wp_slash($name), $taxonomy, array('slug' => 'n' . $n));
    rule("wp_insert_term(" . shown($name) . ", $taxonomy) stores the name", 'stored as ' . shown($expects),
        is_wp_error($result) ? outcome($result) : 'stored as ' . shown(storedTerm($result['term_id'])));
}
// A new tag of a post goes to wp_insert_term unslashed, which unslashes it.
$result = wp_insert_term('C:\\fotos', 'post_tag', array('slug' => 'unslashed-tag'));
rule('wp_insert_term("C:\\fotos", post_tag) unslashed, as the importer gives a post\'s tag', 'stored as "C:fotos"',
    is_wp_error($result) ? outcome($result) : 'stored as ' . shown(storedTerm($result['term_id'])));
$id = wp_insert_category(array('cat_name' => '<b>', 'category_nicename' => 'bold-category'));
rule('wp_insert_category cat_name "<b>" stores the name', 'stored as ""',
    $id ? 'stored as ' . shown(storedTerm($id)) : 'refused (' . shown($id) . ')');
rule('wp_insert_category cat_name " "', 'refused (0)',
    shown(wp_insert_category(array('cat_name' => ' ', 'category_nicename' => 'blank-category'))) === '0'
        ? 'refused (0)' : 'stored');
rule('wp_insert_term(" ", post_tag)', 'refused (empty_term_name)',
    outcome(wp_insert_term(' ', 'post_tag', array('slug' => 'blank-tag'))));
// wp_terms.name is varchar(200): characters, not bytes.
foreach (array('a' => 'a', 'ñ' => 'ñ') as $label => $letter) {
    foreach (array(200 => 'stored', 201 => 'refused') as $length => $expects) {
        $result = wp_insert_term(str_repeat($letter, $length), 'post_tag', array('slug' => "long-$label-$length"));
        rule("wp_insert_term of a name of $length × \"$label\"", $expects, strtok(outcome($result), ' '));
    }
}

// --- wp_insert_comment, which the importer calls with the values as they
// stand: wpdb refuses a value its column cannot hold.
$post = insertPost('Comentada', 'texto', $date);
function comment($fields) {
    global $post;
    return wp_insert_comment(wp_slash($fields + array('comment_post_ID' => $post, 'comment_author' => 'Ana',
        'comment_author_url' => '', 'comment_content' => 'Hola', 'comment_date' => '2008-07-10 09:00:00',
        'comment_approved' => 1)));
}
$site = 'http://example.com/';
foreach (array(
    array('comment_author_url of 200 characters', array('comment_author_url' => $site . str_repeat('a', 181)), 'stored'),
    array('comment_author_url of 201 characters', array('comment_author_url' => $site . str_repeat('a', 182)), 'refused'),
    array('comment_author_url of 200 characters, 381 bytes', array('comment_author_url' => $site . str_repeat('ñ', 181)), 'stored'),
    array('comment_author of 255 bytes', array('comment_author' => str_repeat('a', 255)), 'stored'),
    array('comment_author of 256 bytes', array('comment_author' => str_repeat('a', 256)), 'refused'),
    array('comment_author of 128 characters, 256 bytes', array('comment_author' => str_repeat('ñ', 128)), 'refused'),
    array('comment_content of 65,535 bytes', array('comment_content' => str_repeat('a', 65535)), 'stored'),
    array('comment_content of 65,536 bytes', array('comment_content' => str_repeat('a', 65536)), 'refused'),
) as list($what, $fields, $expects)) {
    rule("wp_insert_comment with a $what", $expects, strtok(outcome(comment($fields)), ' '));
}

// --- Comments as the importer inserts them: wp_slash, then
// wp_filter_comment (the pre_comment_* filters), then wp_insert_comment,
// which unslashes. $filtered is set to what the filters made of the fields.
function importedComment($fields, &$filtered) {
    global $post;
    $slashed = wp_filter_comment(wp_slash($fields + array('comment_post_ID' => $post,
        'comment_author' => 'Ana', 'comment_author_email' => '', 'comment_author_IP' => '', 'comment_author_url' => '',
        'comment_date' => '2008-07-10 09:00:00', 'comment_date_gmt' => '2008-07-10 07:00:00',
        'comment_content' => 'Hola', 'comment_approved' => '1', 'comment_type' => '', 'comment_parent' => 0,
        'user_id' => 0)));
    $filtered = wp_unslash($slashed);
    return wp_insert_comment($slashed);
}
$id = importedComment(array('comment_author' => 'Café%20Ana'), $filtered);
rule('wp_filter_comment then wp_insert_comment, author "Café%20Ana"', 'stored as "CaféAna"',
    $id ? 'stored as ' . shown($wpdb->get_var($wpdb->prepare("SELECT comment_author FROM $wpdb->comments WHERE comment_ID = %d", $id)))
        : outcome($id));
$id = importedComment(array('comment_author' => str_repeat('M & M ', 42)), $filtered);
rule('wp_filter_comment then wp_insert_comment, author of 252 bytes, 42 × "M & M "', '419 bytes once filtered, refused',
    strlen($filtered['comment_author']) . ' bytes once filtered, ' . strtok(outcome($id), ' '));
foreach (array(
    array('www.ejemplo.com/' . str_repeat('p', 180), '203 characters once filtered, refused'),
    array('http://ejemplo.com/' . str_repeat('p', 177), '196 characters once filtered, stored'),
) as list($url, $expects)) {
    $id = importedComment(array('comment_author_url' => $url), $filtered);
    rule('wp_filter_comment then wp_insert_comment, comment_author_url of ' . mb_strlen($url) . ' characters'
        . (strpos($url, 'http://') === 0 ? ', with http://' : ', no scheme'), $expects,
        mb_strlen($filtered['comment_author_url']) . ' characters once filtered, ' . strtok(outcome($id), ' '));
}
// wp_rel_ugc lengthens each link's start tag by 19 bytes (relUgcBytes).
$link = '<a href="#">x</a>';
foreach (array(65529 => '65548 bytes once filtered, refused', 65500 => '65519 bytes once filtered, stored')
    as $bytes => $expects) {
    $id = importedComment(array('comment_content' => $link . str_repeat('a', $bytes - strlen($link))), $filtered);
    rule("wp_filter_comment then wp_insert_comment, comment_content of $bytes bytes, one link", $expects,
        strlen($filtered['comment_content']) . ' bytes once filtered, ' . strtok(outcome($id), ' '));
}

// --- wp_insert_post schedules a post dated after now.
$id = insertPost('Entrada futura', 'texto', '2999-07-10 08:00:00');
rule('wp_insert_post of post_status "publish" dated 2999-07-10', 'post_status "future"',
    is_wp_error($id) ? outcome($id) : 'post_status ' . shown(get_post_status($id)));

// --- Dates as the export writes them: a time with AM or PM as read (1:45
// PM as 01:45), a year of two digits as that year (07 as 0007). WordPress
// stores them as they are.
foreach (array('2007-03-05 01:45:00', '0007-03-05 13:45:00') as $written) {
    $id = insertPost('Fechada', 'texto', $written);
    rule("wp_insert_post dated $written", "stored as $written, \"publish\"", is_wp_error($id) ? outcome($id)
        : 'stored as ' . get_post_field('post_date', $id, 'raw') . ', ' . shown(get_post_status($id)));
}
$id = comment(array('comment_date' => '0008-07-10 01:45:00'));
rule('wp_insert_comment dated 0008-07-10 01:45:00', 'stored as 0008-07-10 01:45:00', $id
    ? 'stored as ' . $wpdb->get_var($wpdb->prepare("SELECT comment_date FROM $wpdb->comments WHERE comment_ID = %d", $id))
    : outcome($id));

// --- Long posts: the INSERT must fit the server's max_allowed_packet.
$packet = (int) $wpdb->get_var('SELECT @@max_allowed_packet');
echo 'max_allowed_packet: ', $packet, "\n";
rule('max_allowed_packet of the server', (string) (16 * 1024 * 1024), (string) $packet);
// Whether a post of this content is stored; a stored one is deleted again,
// so that the database does not grow by each try.
function bigPostStored($content) {
    global $day;
    $id = insertPost('Entrada larga', $content, gmdate('Y-m-d H:i:s', $day));
    // print_error keeps every failed query, each holding the content.
    $GLOBALS['EZSQL_ERROR'] = array();
    if (is_wp_error($id)) return false;
    wp_delete_post($id, true);
    return true;
}
$limit = 16 * 1024 * 1024;  // the check's mariaDbMaxAllowedPacket
// As the check's postFitsInPacket: the content's bytes and those its
// escaping adds, the title escaped, and a kilobyte for every other column
// and the statement's own text.
function checkSaysFits($bytes, $escapes) {
    global $limit;
    return $bytes + $escapes + strlen(addslashes('Entrada larga')) + 1024 <= $limit;
}
foreach (array(12000000, $limit - 2048, $limit, $limit + 1) as $bytes) {
    rule("wp_insert_post with $bytes bytes of content", checkSaysFits($bytes, 0) ? 'stored' : 'refused',
        bigPostStored(str_repeat('a', $bytes)) ? 'stored' : 'refused');
}
// mysqli_real_escape_string doubles an apostrophe in the statement.
foreach (array(8000000, 8400000) as $bytes) {
    rule("wp_insert_post with $bytes apostrophes of content", checkSaysFits($bytes, $bytes) ? 'stored' : 'refused',
        bigPostStored(str_repeat("'", $bytes)) ? 'stored' : 'refused');
}
// The largest content that fits, by bisection between a length stored and
// one refused. The check may warn of a post WordPress stores, within its
// kilobyte, never the reverse.
$stored = 12000000;
$refused = $limit + 1;
while ($refused - $stored > 1) {
    $middle = intdiv($stored + $refused, 2);
    if (bigPostStored(str_repeat('a', $middle))) $stored = $middle; else $refused = $middle;
}
$checkLargest = $limit - strlen(addslashes('Entrada larga')) - 1024;
echo 'the largest content (of "a") stored: ', $stored, ' bytes, ', $limit - $stored,
    ' bytes of the packet going to the rest of the statement', "\n";
rule('the largest content (of "a") wp_insert_post stores, beside a title of 13 bytes',
    "at least the check's $checkLargest bytes",
    $stored >= $checkLargest ? "at least the check's $checkLargest bytes" : "$stored bytes");

// --- The media library, as the importer files a fetched attachment for
// the administrator: wp_check_filetype_and_ext on the downloaded bytes,
// under the name the URL ends in. A name it corrects is the file's name in
// the library; an empty type is refused (nobody has unfiltered_upload).
rule('the administrator has unfiltered_upload', 'no', current_user_can('unfiltered_upload') ? 'yes' : 'no');
$png = base64_decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVQImWNgYGAAAAAEAAGjChXjAAAAAElFTkSuQmCC');
$gif = base64_decode('R0lGODdhAQABAIAAAAQCBAAAACwAAAAAAQABAAACAkQBADs=');
$pdf = "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
$svg = '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>';
$downloaded = tempnam(sys_get_temp_dir(), 'rozovurar-rule');
foreach (array(
    array('foto.png', $png, 'kept as foto.png'),
    array('FOTO.PNG', $png, 'kept as FOTO.PNG'),
    array('foto.jpg', $png, 'kept as foto.png'),
    array('foto.png', $gif, 'kept as foto.gif'),
    array('foto.gif', 'texto', 'refused'),
    array('plano.svg', $svg, 'refused'),
    array('programa.pdf', $pdf, 'kept as programa.pdf'),
    array('programa.pdf', 'texto', 'refused'),
    array('notas.txt', "texto\n", 'kept as notas.txt'),
    array('notas.txt', $pdf, 'refused'),
    array('pagina.html', "<html><body>hola</body></html>\n", 'kept as pagina.html'),
    array('LEEME', "texto\n", 'refused'),
) as list($name, $bytes, $expects)) {
    file_put_contents($downloaded, $bytes);
    $type = wp_check_filetype_and_ext($downloaded, $name);
    rule("the library given $name holding " . (strpos($bytes, "\x89PNG") === 0 ? 'a PNG'
        : (strpos($bytes, 'GIF8') === 0 ? 'a GIF' : shown(substr($bytes, 0, 12)))), $expects,
        empty($type['ext']) || empty($type['type']) ? 'refused' : 'kept as ' . ($type['proper_filename'] ?: $name));
}
unlink($downloaded);

// Post names as an export made for a site writes them, imported in file
// order (the importer hands wp_insert_post the post_name): the names the
// export expects WordPress to store (storedPostNames).
$q200 = str_repeat('q', 200);
$q198 = substr($q200, 0, 198);
$names = array(
    array('feed', 'feed-2'), array('feed-2', 'feed-2-2'), array('rss', 'rss-2'), array('rss2', 'rss2-2'),
    array('atom', 'atom-2'), array('rdf', 'rdf-2'), array('embed', 'embed-2'), array('feedx', 'feedx'),
    array($q200 . str_repeat('q', 50), $q200), array($q200, $q198 . '-2'), array($q198 . '-2', $q198 . '-3'),
);
foreach ($names as $i => list($written, $expects)) {
    $id = wp_insert_post(array('post_title' => "Nombre $i", 'post_name' => $written, 'post_content' => 'x',
        'post_status' => 'publish', 'post_type' => 'post', 'post_author' => 1,
        'post_date' => '2008-07-1' . ($i % 10) . ' 08:00:00'), true);
    rule('wp_insert_post with post_name ' . (strlen($written) > 20 ? 'of ' . strlen($written) . ' characters ending ' . shown(substr($written, -3)) : shown($written))
        . ' after those above', 'stored as ' . shown($expects),
        is_wp_error($id) ? outcome($id) : 'stored as ' . shown(get_post_field('post_name', $id)));
}

echo $differs ? "$differs rules differ\n" : "every rule holds\n";
exit($differs ? 1 : 0);
