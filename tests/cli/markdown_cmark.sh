#!/usr/bin/env bash
# lorikeet-cli export --format md, rendered by a CommonMark renderer (cmark), shows
# every line of every entry as it is, and escapes only what CommonMark reads as markup.
#   markdown_cmark.sh LORIKEET_CLI
set -euo pipefail
cli=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v cmark >/dev/null || fail "cmark is missing (Debian package cmark; ./test.sh installs it)"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-md.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Texts that look like Markdown: each must come out as it is.
texts=(
  'ver. 1.01'
  '1. not a list'
  '2) nor this'
  '# not a heading'
  '- not an item'
  '+ nor this'
  '* nor this'
  '> not a quote'
  '---'
  '***'
  '___'
  '~~~'
  'FT_AAVG() and __init__'
  '2*3*4 and *stars* and a * b'
  '_under_ and snake_case_name'
  '`code` and ``more``'
  '[a link](http://example.com) [ref]'
  '<b>bold</b> and <!-- comment -->'
  'an autolink <http://example.com>'
  '&amp; and &#65; and AT&T & co'
  'back\slash \* and \\'
  'C# and F#'
  'a <> b and x < y'
)
{
  echo '@title ver. 1.01 <b>x</b>'
  echo '@credit # credit_line_1 *not bold*'
  echo '@menu Menu # one'
  for i in 0 1 2 3 4 5 6 7 8 9; do echo "  ${texts[$i]} -> long$i"; done
  echo '@short shortlist'
  for i in "${!texts[@]}"; do echo "${texts[$i]} -> long$i"; done
  for i in "${!texts[@]}"; do
    echo "@long long$i"
    echo "${texts[$i]}"
    echo "@see ${texts[$i]} -> shortlist"
  done
} | sed 's/\^/^^/g' >guide.txt
"$cli" build guide.txt guide.ng
"$cli" export --format md guide.ng out
md=out/guide.md
grep -qF 'ver. 1.01' "$md" || fail "'ver. 1.01' was escaped: $(grep -F 'ver' "$md" | head -3)"
grep -qF 'FT_AAVG()' "$md" || fail "FT_AAVG's underscore was escaped"

# The rendered text, tags taken out and cmark's four references read back.
cmark "$md" | sed -e 's/<[^>]*>//g' -e 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g' >rendered.txt
for text in "${texts[@]}"; do
  # A short entry's line, a long entry's line and its See Also caption (and some a menu item).
  count=$(grep -cF -- "$text" rendered.txt || true)
  [ "$count" -ge 3 ] || fail "'$text' is shown $count times, not 3 or more: $(grep -nF -- "${text:0:3}" rendered.txt | head -5)"
done
grep -qxF 'ver. 1.01 <b>x</b>' rendered.txt || fail "the title is not shown as it is"
grep -qxF '# credit_line_1 *not bold*' rendered.txt || fail "the credit is not shown as it is"
grep -qxF 'Menu # one' rendered.txt || fail "the menu's caption is not shown as it is"
echo "the Markdown export renders as the guide's text in cmark"
