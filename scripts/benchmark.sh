#!/usr/bin/env bash
# Builds and runs the benchmarks. Arguments go to Google Benchmark.
source "$(dirname "$0")/common.sh"

scripts/setup.sh benchmarks
configure build/release -DRECONSTRUCTION_BENCHMARKS=ON
build build/release benchmarks
build/release/benchmarks/benchmarks "$@" | grep -v '^Configuration to be examined'
