#!/usr/bin/env bash
# The man pages format without a warning from groff, and the page of lorikeet-cli
# documents every command and exit code that lorikeet-cli --help names, and every
# option that each command's --help lists.
#   man_pages.sh LORIKEET_CLI PAGE.gz...
source "$(dirname "$0")/common.sh"
cli=$1
shift
need man man-db
need groff groff-base
cli_page=
for page in "$@"; do
  gzip -t "$page" || fail "$page is not a gzip file"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  [ "$(basename "$page")" = lorikeet-cli.1.gz ] && cli_page=$page
done
[ -n "$cli_page" ] || fail "no lorikeet-cli.1.gz among $*"

source=$(gzip -dc "$cli_page")
help=$("$cli" --help)
commands=$(sed -n '/^Commands:/,/^$/s/^  \([a-z-][a-z-]*\)\( .*\)\{0,1\}$/\1/p' <<<"$help")
[ -n "$commands" ] || fail "no commands found in lorikeet-cli --help: $help"
for command in $commands; do
  # Each synopsis line reads ".B lorikeet\-cli COMMAND ...", roff's minus sign written \-.
  want="${command//-/\\-}" awk '$1 == ".B" && $2 == "lorikeet\\-cli" && $3 == ENVIRON["want"] { found = 1 }
    END { exit !found }' <<<"$source" ||
    fail "the man page has no synopsis of '$command'"
done
codes=$(sed -n '/^Exit codes:/,/^$/p' <<<"$help" | grep -o '\b[0-9][0-9]*\b')
[ -n "$codes" ] || fail "no exit codes found in lorikeet-cli --help: $help"
status=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' <<<"$source")
for code in $codes; do
  grep -q "^\\.B $code\$" <<<"$status" || fail "the man page's EXIT STATUS lacks $code"
done
# Every option of every command's --help is in the page, as roff writes it (\- for -).
options=0
for command in $commands; do
  case "$command" in -*) continue ;; esac
  for option in $("$cli" "$command" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' ' '); do
    grep -qF -- "${option//-/\\-}" <<<"$source" || fail "the man page lacks $command's option $option"
    options=$((options + 1))
  done
done
[ "$options" -gt 20 ] || fail "only $options options found in the commands' --help"
echo "man pages clean; lorikeet-cli.1 covers: $(echo $commands) and exit codes $(echo $codes)"
