<?php
// Runs inside a test site (SITE_DIR, made by site.sh), from PHP CLI:
//   install ADDRESS          wp_install, its address ADDRESS
//   import FILE [fetch]      the WordPress importer (in the site's plugins)
//                            on FILE, as the administrator, with
//                            "Download and import file attachments" when
//                            "fetch" is given; prints what it said
//   permalinks STRUCTURE     sets the permalink structure ("" is the default)
//   dump                     the site's posts, comments, terms and media
//                            library as JSON
//   types                    what the media library takes from the
//                            administrator: one line per extension
//                            ("ext mime") of get_allowed_mime_types()
$command = $argv[1] ?? '';
$site = rtrim(getenv('SITE_DIR'), '/');
if ($command === 'install') {
    define('WP_INSTALLING', true);
    define('WP_SITEURL', $argv[2]);
}
$address = $command === 'install' ? $argv[2] : null;
// What a request to the site would set, for the code that reads it.
$_SERVER['HTTP_HOST'] = '127.0.0.1';
$_SERVER['SERVER_NAME'] = '127.0.0.1';
$_SERVER['REQUEST_URI'] = '/';
if ($command === 'install') {
    // wp_install tests pretty permalinks over HTTP and mails the
    // administrator: neither is wanted before the site is served.
    function site_offline() { return new WP_Error('offline', 'not while installing'); }
    $wp_filter = array('pre_http_request' => array(10 => array(
        array('function' => 'site_offline', 'accepted_args' => 1))));
    function wp_mail() { return true; }
}
if ($command === 'import') define('WP_LOAD_IMPORTERS', true);
require "$site/wp-load.php";

switch ($command) {
case 'install':
    require_once ABSPATH . 'wp-admin/includes/upgrade.php';
    $installed = wp_install('Sitio de prueba', 'admin', 'admin@example.com', false, '', 'clave-de-prueba');
    exit(empty($installed['user_id']) ? 1 : 0);

case 'import':
    require_once ABSPATH . 'wp-admin/includes/admin.php';
    require_once WP_PLUGIN_DIR . '/wordpress-importer/wordpress-importer.php';
    // As a user importing from Herramientas → Importar: the site's
    // administrator, on a single site, without unfiltered_upload.
    wp_set_current_user(1);
    $import = new WP_Import();
    $import->fetch_attachments = ($argv[3] ?? '') === 'fetch';
    ob_start();
    $import->import($argv[2]);
    $said = ob_get_clean();
    // One line per thing the importer said, its markup dropped.
    foreach (preg_split('#<br\s*/?>|</p>|\n#', $said) as $line) {
        $line = trim(html_entity_decode(strip_tags($line), ENT_QUOTES, 'UTF-8'));
        if ($line !== '') echo $line, "\n";
    }
    exit(0);

case 'permalinks':
    global $wp_rewrite;
    $wp_rewrite->set_permalink_structure($argv[2]);
    $wp_rewrite->flush_rules(false);
    exit(0);

case 'types':
    wp_set_current_user(1);
    foreach (get_allowed_mime_types() as $extensions => $mime) {
        foreach (explode('|', $extensions) as $extension) echo $extension, ' ', $mime, "\n";
    }
    echo 'unfiltered_upload ', current_user_can('unfiltered_upload') ? 'yes' : 'no', "\n";
    exit(0);

case 'dump':
    $dump = array('address' => get_option('siteurl'), 'posts' => array(), 'attachments' => array(),
        'categories' => array(), 'tags' => array());
    foreach (get_posts(array('post_type' => 'post', 'post_status' => 'any', 'numberposts' => -1,
        'orderby' => 'ID', 'order' => 'ASC')) as $post) {
        $comments = array();
        foreach (get_comments(array('post_id' => $post->ID, 'orderby' => 'comment_ID', 'order' => 'ASC'))
            as $comment) {
            $comments[] = array('author' => $comment->comment_author, 'date' => $comment->comment_date,
                'content' => $comment->comment_content);
        }
        $dump['posts'][] = array('id' => $post->ID, 'title' => $post->post_title, 'date' => $post->post_date,
            'name' => $post->post_name, 'status' => $post->post_status, 'content' => $post->post_content,
            'categories' => wp_get_post_terms($post->ID, 'category', array('fields' => 'names')),
            'tags' => wp_get_post_terms($post->ID, 'post_tag', array('fields' => 'names')),
            'comments' => $comments);
    }
    $uploads = wp_upload_dir();
    foreach (get_posts(array('post_type' => 'attachment', 'post_status' => 'any', 'numberposts' => -1,
        'orderby' => 'ID', 'order' => 'ASC')) as $attachment) {
        $file = get_attached_file($attachment->ID);
        $metadata = wp_get_attachment_metadata($attachment->ID);
        $sizes = array();
        foreach ($metadata['sizes'] ?? array() as $size => $made) {
            $path = dirname($file) . '/' . $made['file'];
            $sizes[$size] = array('url' => dirname(wp_get_attachment_url($attachment->ID)) . '/' . $made['file'],
                'exists' => is_file($path));
        }
        $dump['attachments'][] = array('id' => $attachment->ID, 'title' => $attachment->post_title,
            'parent' => $attachment->post_parent, 'mime' => $attachment->post_mime_type,
            'url' => wp_get_attachment_url($attachment->ID), 'md5' => is_file($file) ? md5_file($file) : null,
            'sizes' => $sizes);
    }
    foreach (array('category' => 'categories', 'post_tag' => 'tags') as $taxonomy => $key) {
        foreach (get_terms(array('taxonomy' => $taxonomy, 'hide_empty' => false)) as $term) {
            $dump[$key][] = array('name' => $term->name, 'slug' => $term->slug, 'count' => $term->count);
        }
    }
    echo json_encode($dump, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_PRETTY_PRINT), "\n";
    exit(0);
}
fwrite(STDERR, "usage: site.php install ADDRESS | import FILE [fetch] | permalinks STRUCTURE | dump | types\n");
exit(2);
