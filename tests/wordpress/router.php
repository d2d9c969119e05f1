<?php
// The router of PHP's built-in server for the test sites: a file or a
// folder with an index.php is served as it is; anything else goes to the
// index.php of the WordPress holding that path (the folder with its
// wp-config.php), as WordPress's rewrite rules send it under Apache, so
// that a missing upload answers WordPress's 404.
$path = rawurldecode(parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH) ?? '/');
$root = rtrim($_SERVER['DOCUMENT_ROOT'], '/');
$asked = $root . $path;
if (is_file($asked) || (is_dir($asked) && is_file(rtrim($asked, '/') . '/index.php'))) {
    return false;
}
for ($folder = rtrim($path, '/'); ; $folder = dirname($folder)) {
    if ($folder === '/' || $folder === '.') $folder = '';
    if (is_file("$root$folder/wp-config.php")) break;
    if ($folder === '') {
        http_response_code(404);
        echo "no site here\n";
        return true;
    }
}
$_SERVER['SCRIPT_NAME'] = $_SERVER['PHP_SELF'] = "$folder/index.php";
$_SERVER['SCRIPT_FILENAME'] = "$root$folder/index.php";
chdir("$root$folder");
require "$root$folder/index.php";
