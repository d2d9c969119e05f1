# Sourced by the scripts beside it: a MariaDB server of their own, in a
# temporary folder, reached only through its unix socket, so that nothing
# of the machine's own server (if any) is used or changed.
# startPrivateServer sets SERVER_DIR and SOCKET; stopPrivateServer ends that
# server (by its own pid file) and removes the folder. Run as root or as any
# user: the server runs as the user that starts it.

startPrivateServer() {
    SERVER_DIR=$(mktemp -d /tmp/rozovurar-mariadb.XXXXXX)
    SOCKET="$SERVER_DIR/socket"
    mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$SERVER_DIR/data" \
        --auth-root-authentication-method=socket --skip-test-db >"$SERVER_DIR/install.log" 2>&1
    mariadbd --no-defaults --user="$(id -un)" --datadir="$SERVER_DIR/data" --socket="$SOCKET" \
        --skip-networking --pid-file="$SERVER_DIR/server.pid" --log-error="$SERVER_DIR/server.log" \
        2>>"$SERVER_DIR/server.log" &
    for _ in $(seq 1 100); do
        if mariadb --no-defaults --socket="$SOCKET" -uroot -e 'SELECT 1' >/dev/null 2>&1; then return 0; fi
        sleep 0.2
    done
    echo "the private server did not start; see $SERVER_DIR/server.log" >&2
    return 1
}

stopPrivateServer() {
    if [ -n "${SOCKET:-}" ] && [ -S "$SOCKET" ]; then
        mariadb-admin --no-defaults --socket="$SOCKET" -uroot shutdown >/dev/null 2>&1 || true
    fi
    wait 2>/dev/null || true
    if [ -n "${SERVER_DIR:-}" ]; then rm -rf "$SERVER_DIR"; fi
}

# Runs SQL from standard input on the private server: tab-separated rows, no
# column names.
privateSql() { mariadb --no-defaults --socket="$SOCKET" -uroot --batch --skip-column-names "$@"; }
