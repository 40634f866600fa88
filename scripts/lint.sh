#!/usr/bin/env bash
# Checks the formatting; with --fix, mends it; with --tidy, runs clang-tidy on the product instead.
source "$(dirname "$0")/common.sh"

scripts/setup.sh lint
mapfile -t sources < <(find Reconstruction host examples tests benchmarks -name '*.h' -o -name '*.cpp')
case "${1:-}" in
  "") clang-format --dry-run --Werror "${sources[@]}" ;;
  --fix) clang-format -i "${sources[@]}" ;;
  --tidy)
    configure build/release
    find Reconstruction host examples -name '*.cpp' |
      xargs -P "$(nproc)" -n 1 clang-tidy -p build/release --quiet
    ;;
  *) echo "usage: lint.sh [--fix | --tidy]" >&2 && exit 2 ;;
esac
