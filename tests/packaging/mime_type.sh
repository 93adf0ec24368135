#!/usr/bin/env bash
# The MIME package, compiled into a temporary data folder, makes xdg-mime name guides
# application/x-norton-guide, through the generic backend and through GNOME's (gio).
#   mime_type.sh LORIKEET.XML MAKE_GUIDE
source "$(dirname "$0")/common.sh"
package=$1 make_guide=$2
need xdg-mime xdg-utils
need mimetype libfile-mimeinfo-perl
need gio libglib2.0-bin
make_scratch

# The system's own types come from a database of their own, so that a Lorikeet
# installed on this machine cannot answer for the package under test.
system_mime_base
mkdir -p "$scratch/with/mime/packages" "$scratch/without" "$scratch/files"
cp "$package" "$scratch/with/mime/packages/"
compile_mime "$scratch/with"

cd "$scratch/files"
"$make_guide" sample guide.ng
cp guide.ng GUIDE.NG
cp guide.ng Mixed.Ng
cp guide.ng guide-without-extension
# An Expert Help guide begins "EH"; with no glob of its own the magic decides.
printf 'EH\000\001\000\000\001\000Expert help\000' >expert.dat
cp expert.dat expert
# Text that begins with the two letters is not a guide without its header bytes.
printf 'NGINX configuration notes\n' >nginx-notes
printf 'EHLO mail.example\n' >smtp-session
printf 'NG\001\000\000\000\001\000not quite\000' >almost
# A glob outranks the magic: a text file that begins "EH" stays text.
printf 'EHLO mail.example\n' >smtp.txt
printf 'no guide at all\n' >notes.ng

guide=application/x-norton-guide
cases=(
  "guide.ng $guide"
  "GUIDE.NG $guide"
  "Mixed.Ng $guide"
  "guide-without-extension $guide"
  "expert.dat $guide"
  "expert $guide"
  "smtp.txt text/plain"
  "nginx-notes text/plain"
  "smtp-session text/plain"
  "almost application/octet-stream"
  "notes.ng $guide"
)

query() {
  local desktop=$1 data=$2 file=$3
  env -u XDG_CONFIG_HOME HOME="$scratch" XDG_CURRENT_DESKTOP="$desktop" \
    XDG_DATA_HOME="$data" XDG_DATA_DIRS="$scratch/base" xdg-mime query filetype "$file"
}

failures=0
for desktop in X-Generic GNOME; do
  for case in "${cases[@]}"; do
    read -r file want <<<"$case"
    got=$(query "$desktop" "$scratch/with" "$file") || true
    if [ "$got" != "$want" ]; then
      echo "$desktop: $file is '$got', not $want" >&2
      failures=$((failures + 1))
    fi
    # Without the package no case is a guide: the answers above came from it.
    without=$(query "$desktop" "$scratch/without" "$file") || true
    if [ "$without" = "$guide" ]; then
      echo "$desktop: $file is $guide even without the package" >&2
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] || fail "$failures file types wrong"
echo "every file type as expected through both backends"
