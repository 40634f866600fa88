# Sourced by the other scripts: moves to the top of the tree and defines `configure` and `build`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Usage: configure FOLDER [CMAKE OPTION...]
configure() {
  cmake -S . -B "$1" -G Ninja --log-level=WARNING -DRECONSTRUCTION_WERROR="${CI:-OFF}" "${@:2}"
}

# Usage: build FOLDER [TARGET]. A file that includes CGAL can take 2 GB to compile.
build() {
  local by_memory cores
  by_memory=$(awk '/MemAvailable/ { print int($2 / 2000000) + 1 }' /proc/meminfo)
  cores=$(nproc)
  cmake --build "$1" --target "${2:-all}" --parallel "$((by_memory < cores ? by_memory : cores))"
}
