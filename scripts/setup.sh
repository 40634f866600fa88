#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: those of the library, and of each group named.
# Usage: setup.sh [tests] [benchmarks] [lint]
set -euo pipefail

packages=(g++ cmake ninja-build libcgal-dev libboost-dev libgmp-dev libmpfr-dev)
for group in "$@"; do
  case "$group" in
    tests) packages+=(libgtest-dev libgmock-dev binutils view3dscene) ;;
    benchmarks) packages+=(libbenchmark-dev) ;;
    lint) packages+=(clang-format clang-tidy) ;;
    *) echo "setup.sh: unknown group '$group'" >&2 && exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
((EUID == 0)) || apt=(sudo "${apt[@]}")
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
