#!/usr/bin/env bash
# cpack -G DEB makes lorikeet_<version>_<arch>.deb with computed dependencies; unpacked
# with dpkg -x it holds every file of the list, and no other.
#   debian_package.sh BUILD_DIR FILE_LIST VERSION
source "$(dirname "$0")/common.sh"
build=$1 list=$2 version=$3
need cpack cmake
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
make_scratch

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$scratch/out/lorikeet_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack wrote no $(basename "$deb"): $(ls "$scratch/out")"

info=$(dpkg-deb -I "$deb")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lorikeet ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = doc ] || fail "Section is '$(field Section)'"
grep -Eq '^ Maintainer: .+ <[^ >]+@[^ >]+>$' <<<"$info" || fail "no Maintainer with an address: $info"
grep -q '^ Description: .' <<<"$info" && grep -q '^  .' <<<"$info" ||
  fail "no summary and long description: $info"
# dpkg-shlibdeps named these from the binaries; no rule of ours lists them.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6network6; do
  grep -Fxq "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root" "$list"
for program in "$scratch"/root/usr/bin/*; do
  file -b "$program" | grep -q ', stripped' || fail "$(basename "$program") is not stripped"
done
echo "$(basename "$deb") holds $(grep -vc '^$' "$list") files, as listed; Depends: $depends"
