# Sourced by the WordPress tests, after private_server.sh:
# WordPress sites of their own, each a copy of Debian's core in a folder
# under /tmp with its own wp-config.php (Debian's reads /etc/wordpress),
# a database on the private server, and PHP's built-in server bound to
# 127.0.0.1. Nothing under /etc or /var/lib/wordpress is read or written.

SITE_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# A free TCP port on 127.0.0.1.
freePort() {
    php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false);
        echo substr($n, strrpos($n, ":") + 1), "\n";'
}

# makeSite FOLDER ADDRESS DATABASE: copies the core into FOLDER, writes
# its wp-config.php for DATABASE and installs a site whose address
# (siteurl and home) is ADDRESS, with the WordPress importer of
# ROZOVURAR_WP_IMPORTER linked among its plugins. The private server must
# be running.
makeSite() {
    local folder=$1 address=$2 database=$3
    mkdir -p "$(dirname "$folder")"
    cp -a /usr/share/wordpress "$folder"
    # Debian's links into /etc; the built-in server reads no .htaccess.
    rm -f "$folder/.htaccess" "$folder/wp-config.php"
    mkdir -p "$folder/wp-content/mu-plugins" "$folder/wp-content/uploads"
    cp "$SITE_TOOLS/site_probe.php" "$folder/wp-content/mu-plugins/"
    ln -s "$ROZOVURAR_WP_IMPORTER" "$folder/wp-content/plugins/wordpress-importer"
    privateSql <<SQL
CREATE DATABASE $database;
CREATE USER IF NOT EXISTS 'wordpress'@'localhost' IDENTIFIED BY 'clave-de-prueba';
GRANT ALL PRIVILEGES ON $database.* TO 'wordpress'@'localhost';
SQL
    cat >"$folder/wp-config.php" <<PHP
<?php
define('DB_NAME', '$database');
define('DB_USER', 'wordpress');
define('DB_PASSWORD', 'clave-de-prueba');
define('DB_HOST', 'localhost:$SOCKET');
define('DB_CHARSET', 'utf8');
define('DB_COLLATE', '');
// Every request stays on this machine: WordPress itself refuses any host
// but the site's, and no cron or update check runs.
define('WP_HTTP_BLOCK_EXTERNAL', true);
define('DISABLE_WP_CRON', true);
define('AUTOMATIC_UPDATER_DISABLED', true);
\$table_prefix = 'wp_';
if (!defined('ABSPATH')) define('ABSPATH', __DIR__ . '/');
require_once ABSPATH . 'wp-settings.php';
PHP
    sitePhp "$folder" install "$address"
}

# sitePhp FOLDER COMMAND ARGUMENT...: runs site.php's COMMAND inside the
# site in FOLDER, from PHP CLI.
sitePhp() {
    local folder=$1
    shift
    SITE_DIR="$folder" php -d display_errors=stderr -d memory_limit=-1 "$SITE_TOOLS/site.php" "$@"
}

# startWebServer DOCUMENT_ROOT PORT LOG: PHP's built-in server on
# 127.0.0.1:PORT, with workers so that a page may fetch from its own site,
# routing what is no file to WordPress as its rewrite rules do. Sets
# WEB_SERVER_PID; waits until it answers.
startWebServer() {
    local root=$1 port=$2 log=$3
    PHP_CLI_SERVER_WORKERS=4 setsid php -d display_errors=stderr -S "127.0.0.1:$port" -t "$root" \
        "$SITE_TOOLS/router.php" >"$log" 2>&1 &
    WEB_SERVER_PIDS+=("$!")
    for _ in $(seq 1 100); do
        if php -r 'exit(@fsockopen("127.0.0.1", (int)$argv[1]) ? 0 : 1);' "$port"; then return 0; fi
        sleep 0.1
    done
    echo "the web server on port $port did not start; see $log" >&2
    return 1
}

# Ends the web servers started above, each with its workers (its own
# process group).
stopWebServers() {
    local pid
    for pid in "${WEB_SERVER_PIDS[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    WEB_SERVER_PIDS=()
}
WEB_SERVER_PIDS=()
