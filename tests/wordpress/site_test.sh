#!/usr/bin/env bash
# Converts a generated extract with --sitio for two real WordPress sites,
# one at the root of its address and one in /blog, imports each export with
# "Download and import file attachments" into Debian's WordPress with the
# WordPress importer, and checks on each site (check_site.php) what arrived
# against the export and against what rozovurar-check said. A third site
# imports the default-mode export, for the posts, comments and terms that
# must not depend on the mode.
# Usage: site_test.sh ROZOVURAR ROZOVURAR_CHECK SOURCE_DIR
# The importer: ROZOVURAR_WP_IMPORTER, else SOURCE_DIR/../shared/wordpress-importer.
# Without it the test is skipped (exit 77), or fails when CI is set.
# ROZOVURAR_WP_KEEP=1 keeps the work folder (sites, exports, logs).
set -euo pipefail
skipped=77
if [ $# -ne 3 ]; then
    echo "usage: $0 ROZOVURAR ROZOVURAR_CHECK SOURCE_DIR" >&2
    exit 2
fi
rozovurar=$1
check=$2
source_dir=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
started=$SECONDS

importer=${ROZOVURAR_WP_IMPORTER:-$source_dir/../shared/wordpress-importer}
if [ ! -f "$importer/wordpress-importer.php" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: the WordPress importer is not in $importer (set ROZOVURAR_WP_IMPORTER)" >&2
        exit 1
    fi
    echo "SKIPPED: the tests against a real WordPress: no WordPress importer in $importer" \
        "(set ROZOVURAR_WP_IMPORTER to its folder, the one holding wordpress-importer.php)"
    exit $skipped
fi
importer=$(cd "$importer" && pwd)
export ROZOVURAR_WP_IMPORTER=$importer

missing=()
[ -f /usr/share/wordpress/wp-settings.php ] || missing+=(wordpress)
command -v php >/dev/null || missing+=(php-cli)
command -v mariadbd >/dev/null && command -v mariadb-install-db >/dev/null || missing+=(mariadb-server)
if command -v php >/dev/null; then
    modules=$(php -m)
    for extension in mysqli gd xml; do
        grep -qx "$extension" <<<"$modules" || missing+=("php-$extension")
    done
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]}: scripts/install-deps.sh installs them" >&2
    exit 1
fi

source "$here/private_server.sh"
source "$here/site.sh"
work=$(mktemp -d /tmp/rozovurar-wordpress-test.XXXXXX)
cleanUp() {
    stopWebServers
    stopPrivateServer
    if [ "${ROZOVURAR_WP_KEEP:-}" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanUp EXIT

php "$here/make_extract.php" "$work"
extract=$work/extract
startPrivateServer
echo "database up after $((SECONDS - started)) s"

# site NAME ADDRESS FOLDER TOP PORT: converts and checks the extract for
# ADDRESS, installs the site in FOLDER, serves TOP (FOLDER or a folder
# above it) on PORT, uploads the extract's upload/ folder into the site
# and imports the export with its attachments.
site() {
    local name=$1 address=$2 folder=$3 top=$4 port=$5
    local status=0
    "$rozovurar" --sitio "$address" "$extract" "$work/$name.xml" >"$work/$name.console" || status=$?
    if [ $status -ne 0 ]; then
        cat "$work/$name.console"
        echo "FAIL: rozovurar --sitio $address exited with $status" >&2
        return 1
    fi
    "$check" --json --sitio "$address" "$extract" >"$work/$name-check.json" || status=$?
    if [ $status -gt 1 ]; then
        cat "$work/$name-check.json"
        echo "FAIL: rozovurar-check --json --sitio $address exited with $status" >&2
        return 1
    fi
    # Called where errexit does not hold: each step says its failure.
    makeSite "$folder" "$address" "$name" || return 1
    startWebServer "$top" "$port" "$work/$name-web.log" || return 1
    mkdir -p "$folder/wp-content/uploads/rozovurar" || return 1
    cp -a "$extract/upload/." "$folder/wp-content/uploads/rozovurar/" || return 1
    if ! sitePhp "$folder" import "$work/$name.xml" fetch >"$work/$name-import.log" 2>&1; then
        cat "$work/$name-import.log"
        echo "FAIL: the import into $address stopped" >&2
        return 1
    fi
}

# What the default mode gives the same extract, imported with nothing
# fetched: posts, comments and terms to compare with.
"$rozovurar" "$extract" "$work/plain.xml" >/dev/null
makeSite "$work/plain" "http://127.0.0.1:1" plain
sitePhp "$work/plain" import "$work/plain.xml" >"$work/plain-import.log" 2>&1
sitePhp "$work/plain" dump >"$work/plain.json"

failed=0
root_port=$(freePort)
blog_port=$(freePort)
while [ "$blog_port" = "$root_port" ]; do blog_port=$(freePort); done
for name in root blog; do
    if [ $name = root ]; then
        address=http://127.0.0.1:$root_port folder=$work/root top=$work/root port=$root_port
    else
        address=http://127.0.0.1:$blog_port/blog folder=$work/top/blog top=$work/top port=$blog_port
    fi
    if ! site $name "$address" "$folder" "$top" "$port"; then
        failed=1
        continue
    fi
    sitePhp "$folder" dump >"$work/$name.json"
    checkSite=(php "$here/check_site.php" "expected=$work/expected.json" "extract=$extract" "export=$work/$name.xml"
        "check=$work/$name-check.json" "dump=$work/$name.json" "address=$address")
    echo "--- $address"
    site_failed=0
    "${checkSite[@]}" "plain=$work/plain.json" || site_failed=1
    # Links between articles again, under "Nombre de la entrada", then
    # "Día y nombre" and "Numérico".
    for structure in '/%postname%/' '/%year%/%monthnum%/%day%/%postname%/' '/archives/%post_id%'; do
        sitePhp "$folder" permalinks "$structure"
        echo "--- $address, permalinks $structure"
        "${checkSite[@]}" only=links || site_failed=1
    done
    if [ $site_failed -ne 0 ]; then
        failed=1
        echo "--- what the importer said on $address:"
        cat "$work/$name-import.log"
    fi
done

# Every request of the sites stayed on 127.0.0.1 (site_probe.php logs
# any other).
if grep -h "request refused" "$work"/*-web.log "$work"/*-import.log; then
    echo "FAIL: a site asked for something not on 127.0.0.1" >&2
    failed=1
fi
echo "WordPress tests: $((SECONDS - started)) s"
exit $failed
