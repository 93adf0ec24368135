# Shared by the packaging tests: sourced, never run.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tools come from deps.sh; without one a test fails rather than passing unchecked.
need() {
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; ./test.sh installs it)"
}

make_scratch() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-packaging.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
}

# Compiles the MIME packages under DATA/mime/packages with the packages of the system
# beside it, as a desktop reads them; any warning of update-mime-database fails.
compile_mime() {
  local data=$1
  need update-mime-database shared-mime-info
  local warnings
  warnings=$(XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share update-mime-database "$data/mime" 2>&1) ||
    fail "update-mime-database refused the packages in $data/mime: $warnings"
  [ -z "$warnings" ] || fail "update-mime-database warns about $data/mime: $warnings"
}

# Checks that the tree at ROOT holds exactly the files LIST names (paths relative to
# ROOT, one a line) and that they are what a desktop expects of them.
check_tree() {
  local root=$1 list=$2
  need desktop-file-validate desktop-file-utils
  need file file
  local expected actual
  expected=$(grep -v '^$' "$list" | sort)
  actual=$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
  if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") | sed -n 's/^</missing: /p; s/^>/unexpected: /p' >&2
    fail "$root does not hold exactly the files of $list"
  fi

  local path
  while read -r path; do
    [ -n "$path" ] || continue
    case "$path" in
      usr/bin/*)
        [ -x "$root/$path" ] || fail "$path is not executable"
        file -b "$root/$path" | grep -q '^ELF' || fail "$path is not an ELF program"
        ;;
      */icons/hicolor/*x*/*.png)
        local size=${path#*/icons/hicolor/}
        size=${size%%/*}
        file -b "$root/$path" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," ||
          fail "$path is not a ${size} PNG: $(file -b "$root/$path")"
        ;;
      */icons/hicolor/scalable/*.svg)
        file -b "$root/$path" | grep -q 'SVG' || fail "$path is not an SVG image"
        ;;
      */man/man*/*.gz)
        gzip -t "$root/$path" || fail "$path is not a gzip file"
        # Debian wants neither the original name nor a time stamp in the header.
        local header
        header=$(od -An -tu1 -N8 "$root/$path")
        read -r -a bytes <<<"$header"
        (( (bytes[3] & 8) == 0 )) || fail "$path keeps the original file name in its gzip header"
        (( bytes[4] + bytes[5] + bytes[6] + bytes[7] == 0 )) || fail "$path keeps a time stamp in its gzip header"
        ;;
    esac
  done <<<"$expected"

  # The desktop entry names a program, an icon and a file type that the tree provides.
  local entry
  for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    local key value
    # Every Exec, the actions' too.
    for key in TryExec Exec; do
      while read -r value; do
        [ -x "$root/usr/bin/$value" ] || fail "$entry: $key=$value is not a program of the tree"
      done < <(sed -n "s/^$key=\\([^ ]*\\).*/\\1/p" "$entry")
    done
    value=$(sed -n 's/^Icon=//p' "$entry")
    for size in scalable/apps/"$value".svg 48x48/apps/"$value".png 256x256/apps/"$value".png; do
      [ -f "$root/usr/share/icons/hicolor/$size" ] || fail "$entry: no icon hicolor/$size"
    done
    local mime
    for mime in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
      grep -q "<mime-type type=\"$mime\">" "$root"/usr/share/mime/packages/*.xml ||
        fail "$entry: no MIME package of the tree defines $mime"
      [ -f "$root/usr/share/icons/hicolor/scalable/mimetypes/${mime/\//-}.svg" ] ||
        fail "no icon for the file type $mime"
    done
  done

  # Installed as the Debian triggers would, the tree makes its program the one a
  # desktop offers for guides (GLib runs the TryExec program from PATH to tell).
  need gio libglib2.0-bin
  need update-desktop-database desktop-file-utils
  local data="$scratch/desktop-check"
  mkdir -p "$data/mime"
  cp -r "$root/usr/share/applications" "$data/"
  cp -r "$root/usr/share/mime/packages" "$data/mime/"
  update-desktop-database "$data/applications"
  compile_mime "$data"
  system_mime_base
  local answer
  answer=$(env -u XDG_DATA_HOME PATH="$root/usr/bin:$PATH" HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_DIRS="$data:$scratch/base" gio mime application/x-norton-guide)
  grep -q '^Default application for .application/x-norton-guide.: lorikeet.desktop$' <<<"$answer" ||
    fail "the installed tree does not make lorikeet.desktop open guides: $answer"
}

# A MIME database of the system's own types alone, in $scratch/base.
system_mime_base() {
  [ -f "$scratch/base/mime/mime.cache" ] && return 0
  mkdir -p "$scratch/base/mime/packages"
  cp /usr/share/mime/packages/freedesktop.org.xml "$scratch/base/mime/packages/"
  compile_mime "$scratch/base"
}
