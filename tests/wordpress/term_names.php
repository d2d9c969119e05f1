<?php
// Prints, for each name of a JSON list read from stdin, what WordPress's own
// pre_term_name filters (sanitize_text_field, wp_filter_kses,
// _wp_specialchars) make of it: the rows of the term-name tests come from it.
// Usage: php tests/wordpress/term_names.php [WORDPRESS_DIR] < names.json
// (WORDPRESS_DIR: /usr/share/wordpress of Debian's package by default.)
// Stand-ins for the few WordPress hooks the term-name filters call.
define('ABSPATH', rtrim($argv[1] ?? '/usr/share/wordpress', '/') . '/'); define('WPINC', 'wp-includes');
function apply_filters($tag, $value) { return $value; }
function add_filter() {} function do_action() {} function is_admin() { return false; }
function current_filter() { return 'pre_term_name'; }
function wp_load_alloptions() { return array('blog_charset' => 'UTF-8'); }
function get_option($o, $d = false) { return $o === 'blog_charset' ? 'UTF-8' : $d; }
function wp_allowed_protocols() { return array('http', 'https'); }
require ABSPATH . WPINC . '/formatting.php';
require ABSPATH . WPINC . '/kses.php';
$in = json_decode(file_get_contents('php://stdin'));
foreach ($in as $name) {
    $v = sanitize_text_field($name);
    $v = wp_filter_kses($v);
    $v = _wp_specialchars($v, ENT_NOQUOTES, false, false);
    echo json_encode(array($name, stripslashes($v)), JSON_UNESCAPED_UNICODE), "\n";
}
