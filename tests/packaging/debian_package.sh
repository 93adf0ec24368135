#!/usr/bin/env bash
# cpack -G DEB makes lorikeet_<version>_<arch>.deb with computed dependencies; unpacked
# with dpkg -x it holds every file of the list, and no other.
#   debian_package.sh BUILD_DIR FILE_LIST VERSION
source "$(dirname "$0")/common.sh"
build=$1 list=$2 version=$3
need cpack cmake
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need lintian lintian
need appstreamcli appstream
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
# Debian's own checker: no error and no warning, and none of its hardening notes (those
# are only informational, but each says a flag of dpkg-buildflags is missing).
report=$(lintian --info --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^[EW]: ' <<<"$report" || grep -q ' hardening-no-' <<<"$report"; then
  fail "lintian: $report"
fi
# The changelog's first entry is this version's, and the metainfo is valid AppStream.
changelog=$(gzip -dc "$scratch/root/usr/share/doc/lorikeet/changelog.gz" | head -1)
[[ "$changelog" == "lorikeet ($version) "* ]] || fail "the changelog starts with '$changelog', not version $version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$scratch/root/usr/share/doc/lorikeet/copyright" || fail "the copyright file is not DEP-5"
for metainfo in "$scratch"/root/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $(basename "$metainfo"): $(cat "$scratch/appstream.log")"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$(basename "$metainfo") has no release $version"
done
echo "$(basename "$deb") holds $(grep -vc '^$' "$list") files, as listed; Depends: $depends"
