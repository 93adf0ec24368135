#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate, hints included.
#   desktop_entry.sh ENTRY
source "$(dirname "$0")/common.sh"
need desktop-file-validate desktop-file-utils
out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate rejects $1: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks on $1: $out"
echo "$1 is a valid desktop entry"
