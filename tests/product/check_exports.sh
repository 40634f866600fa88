#!/usr/bin/env bash
# Usage: check_exports.sh LIBRARY HEADER
# The library must export the 43 functions that the header declares, its three classes, and no more.
set -euo pipefail

classes='(CKmxTabPoint|CKmxTabSegment|ReconstructionException)'
symbols=$(nm --dynamic --defined-only --demangle "$1" | cut -d' ' -f3-)
exported=$(grep -Ev "^($classes::[^:]*\(.*|CKmxTabPoint::m_nTeinte|(vtable|typeinfo|typeinfo name) for $classes)$" \
  <<<"$symbols" | sed 's/(.*//' | sort)
declared=$(sed -nE 's/^[A-Za-z][A-Za-z:*]* ([A-Za-z0-9]+)\(.*/\1/p' "$2" | sort)

diff <(echo "$declared") <(echo "$exported")
test "$(wc -l <<<"$declared")" -eq 43
test "$(grep -Ec "^(vtable|typeinfo) for $classes$" <<<"$symbols")" -eq 6
