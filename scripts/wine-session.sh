# Sourced by the scripts that run the Windows programs under wine:
# start_wine DIR makes a fresh prefix in DIR and starts one persistent
# server for all runs, with no pipe of ours open, then a first run of
# EXE that creates the prefix and starts wine's own services: what wine
# starts later would otherwise inherit a test's pipe and hold it open.
# stop_wine ends the server. $wine runs a program, and so does
# ROZOVURAR_WINE for the tests and bench/compare_binaries.py: Debian's
# wine64 loader, named here only.
wine=/usr/lib/wine/wine64
export ROZOVURAR_WINE=$wine
wineserver=/usr/lib/wine/wineserver

start_wine() {
  export WINEPREFIX="$1/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
  mkdir -p "$WINEPREFIX"
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine" "$2" </dev/null >/dev/null 2>&1 || true
}

stop_wine() {
  "$wineserver" -k >/dev/null 2>&1 || true
}
