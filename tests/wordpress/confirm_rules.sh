#!/usr/bin/env bash
# Confirms on WordPress itself the rules of export/wordpress_rules.h that
# rozovurar-check relies on: installs Debian's wordpress, php-cli, php-mysql
# and mariadb-server when missing (scripts/install-deps.sh), installs a site from /usr/share/wordpress
# into a database of a private server (see private_server.sh), and prints
# one line per rule from confirm_rules.php: the rule, what the check
# expects, what WordPress gave, OK or DIFFERS. Exits 1 when a rule differs.
# Usage: tests/wordpress/confirm_rules.sh   (under a minute once installed)
# Nothing under /etc/wordpress or /var/lib/wordpress is read or written: the
# site's configuration and wp-content are in a folder under /tmp, removed at
# the end with the server's. Installing the packages is the one change to the
# machine, and it starts no service.
set -euo pipefail
cd "$(dirname "$0")"

bash ../../scripts/install-deps.sh --run-only wordpress php-cli php-mysql mariadb-server

source ./private_server.sh
site=""
cleanUp() {
    stopPrivateServer
    if [ -n "$site" ]; then rm -rf "$site"; fi
}
trap cleanUp EXIT
startPrivateServer
site=$(mktemp -d /tmp/rozovurar-wordpress.XXXXXX)
mkdir -p "$site/wp-content/plugins" "$site/wp-content/themes"

# The site's own database and user, as a host would give them.
privateSql <<'SQL'
CREATE DATABASE wordpress;
CREATE USER 'wordpress'@'localhost' IDENTIFIED BY 'clave-de-prueba';
GRANT ALL PRIVILEGES ON wordpress.* TO 'wordpress'@'localhost';
SQL

export WORDPRESS_DIR=/usr/share/wordpress CONTENT_DIR="$site/wp-content" DB_SOCKET="$SOCKET"
export DB_NAME=wordpress DB_USER=wordpress DB_PASSWORD=clave-de-prueba
# PHP's warnings go to stderr, apart from the rules.
php=(php -d display_errors=stderr -d memory_limit=-1 ./confirm_rules.php)
if ! "${php[@]}" install >"$site/install.log" 2>&1; then
    cat "$site/install.log" >&2
    echo "wp_install failed" >&2
    exit 1
fi
mariadb --no-defaults --socket="$SOCKET" -uroot --batch wordpress -e "SHOW FULL COLUMNS FROM wp_posts LIKE 'post_title'"
"${php[@]}" check
