#!/usr/bin/env bash
# Builds and runs the example, which leaves example.wrl and example.r3d in build/.
source "$(dirname "$0")/common.sh"

scripts/setup.sh
configure build/release
build build/release example
cd build
release/examples/example
