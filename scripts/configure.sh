# Sourced by the scripts that build: configure DIR [CMAKE_ARGUMENT ...]
# configures the build in DIR from the top of the clone, quietly, with the
# arguments given. Its first argument --emscripten configures with
# emscripten's emcmake. A variable set before it (CXX=clang++ configure ...)
# reaches CMake as it would before any command.
configure() {
  local launcher=()
  if [ "$1" = --emscripten ]; then
    launcher=(emcmake)
    shift
  fi
  local dir=$1
  shift
  "${launcher[@]}" cmake -S . -B "$dir" "$@" >/dev/null
}
