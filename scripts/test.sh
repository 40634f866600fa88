#!/usr/bin/env bash
# Builds and runs all the tests; with --sanitize, under the sanitizers and with CGAL's assertions.
source "$(dirname "$0")/common.sh"

case "${1:-}" in
  "") folder=build/release sanitize=OFF ;;
  --sanitize) folder=build/sanitize sanitize=ON ;;
  *) echo "usage: test.sh [--sanitize]" >&2 && exit 2 ;;
esac

scripts/setup.sh tests
configure $folder -DRECONSTRUCTION_TESTS=ON -DRECONSTRUCTION_SANITIZE=$sanitize
build $folder
ctest --test-dir $folder --parallel "$(nproc)" --output-on-failure --no-tests=error
