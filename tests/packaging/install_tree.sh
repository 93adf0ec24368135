#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR installs every file of the list, and no other.
#   install_tree.sh BUILD_DIR FILE_LIST
source "$(dirname "$0")/common.sh"
build=$1 list=$2
make_scratch
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
check_tree "$scratch/root" "$list"
echo "cmake --install wrote $(grep -vc '^$' "$list") files, as listed"
# The installed lorikeet-cli finds the installed server program, not one from PATH.
"$scratch/root/usr/bin/lorikeet-cli" serve "$scratch/none" 2>"$scratch/serve.err" && fail "serve of nothing succeeded"
grep -q "no guide or folder is found" "$scratch/serve.err" ||
  { cat "$scratch/serve.err" >&2; fail "the installed lorikeet-cli did not reach lorikeet-serve"; }
