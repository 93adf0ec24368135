#!/usr/bin/env bash
# lorikeet-cli as a built program, the way people who script grep and ripgrep use it:
# options anywhere, --, one-line usage faults, standard input, the current folder,
# colours and NO_COLOR on a terminal, JSON Lines, full disks and system errors.
#   cli_binary.sh LORIKEET_CLI MAKE_GUIDE
set -euo pipefail
cli=$1 make_guide=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; ./test.sh installs it)"; }
need jq jq
need script bsdutils
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$make_guide" sample g.ng
mkdir -p folder/sub
cp g.ng folder/a.ng
cp g.ng folder/sub/b.NG

# run EXPECTED_CODE COMMAND...: stdout in $out, stderr in $err.
run() {
  local want=$1 code=0
  shift
  "$@" >"$scratch/out" 2>"$scratch/err" || code=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  [ "$code" = "$want" ] || fail "$* exited $code, not $want; stderr: $err"
}

# GNU order: options after the operands, and -- ends them.
run 0 "$cli" search LORIKEET g.ng -i -m 1
[ "$out" = "g.ng:737:1:Welcome to Lorikeet" ] || fail "GNU order: $out"
run 1 "$cli" search -- -i g.ng
[ -z "$out" ] || fail "-- did not end the options: $out"

# An unknown option: one line naming it and pointing at the command's help, exit 2.
for command in info show dump search export build mcp; do
  run 2 "$cli" "$command" --bogus g.ng x
  [ "$err" = "lorikeet-cli: $command: unknown option '--bogus'; see 'lorikeet-cli $command --help'" ] ||
    fail "$command --bogus: $err"
  run 0 "$cli" "$command" --help
  grep -q "^Usage: lorikeet-cli $command " <<<"$out" || fail "$command --help: $out"
done
# Output that cannot be written: the system's reason, exit 2, whatever the command.
for command in info show dump search export build mcp; do
  code=0
  "$cli" "$command" --help >/dev/full 2>"$scratch/err" || code=$?
  [ "$code" = 2 ] && [ "$(cat "$scratch/err")" = "lorikeet-cli: write error: No space left on device" ] ||
    fail "$command --help >/dev/full: exit $code, $(cat "$scratch/err")"
done
for args in "info g.ng" "show g.ng" "dump g.ng" "search the g.ng" "search --json the g.ng" "--version" "--help"; do
  code=0
  # shellcheck disable=SC2086
  "$cli" $args >/dev/full 2>"$scratch/err" || code=$?
  [ "$code" = 2 ] && [ "$(cat "$scratch/err")" = "lorikeet-cli: write error: No space left on device" ] ||
    fail "$args >/dev/full: exit $code, $(cat "$scratch/err")"
done
run 0 "$cli" --version
[[ "$out" =~ ^lorikeet-cli\ [0-9]+\.[0-9]+ ]] || fail "--version: $out"

# Standard input as a guide, named as grep names it.
run 0 "$cli" search -m1 Lorikeet - <g.ng
[ "$out" = "(standard input):737:1:Welcome to Lorikeet" ] ||
  fail "search -: $out"
run 0 "$cli" info - <g.ng
grep -q '^File:    (standard input)$' <<<"$out" || fail "info -: $out"
run 90 "$cli" show - </dev/null

# No PATH: the current folder, its paths printed from it.
(cd folder && "$cli" search -l Lorikeet) >"$scratch/out"
[ "$(cat "$scratch/out")" = $'a.ng\nsub/b.NG' ] || fail "search without PATH: $(cat "$scratch/out")"

# Colours: on a terminal unless NO_COLOR; always and never as asked; show alike.
on_terminal() { env "$@" script -qec "$cli search -m1 Lorikeet g.ng; $cli show g.ng" /dev/null; }
grep -q $'\e\\[01;31m\e\\[KLorikeet\e\\[m\e\\[K' <<<"$(on_terminal TERM=dumb)" || fail "no hit colour on a terminal"
grep -q $'\e\\[' <<<"$(on_terminal TERM=dumb NO_COLOR=1)" && fail "NO_COLOR did not stop the colours"
run 0 "$cli" search --color=always -m1 Lorikeet g.ng
[ "$out" = $'\e[35m\e[Kg.ng\e[m\e[K\e[36m\e[K:\e[m\e[K\e[32m\e[K737\e[m\e[K\e[36m\e[K:\e[m\e[K\e[32m\e[K1\e[m\e[K\e[36m\e[K:\e[m\e[KWelcome to \e[01;31m\e[KLorikeet\e[m\e[K' ] ||
  fail "--color=always: $(cat -v <<<"$out")"
NO_COLOR=1 run 0 "$cli" search --color -m1 Lorikeet g.ng
grep -q $'\e' <<<"$out" && fail "--color (auto) coloured a pipe"
grep -q $'\e' <<<"$(env NO_COLOR=1 script -qec "$cli search --color=never Lorikeet g.ng" /dev/null)" &&
  fail "--color=never coloured a terminal"

# JSON Lines: every line one object that jq reads, a summary last.
run 0 "$cli" search --json -C1 -i the folder g.ng
types=$(jq -r .type <<<"$out" | uniq -c | awk '{print $2}' | tr '\n' ' ')
[[ "$types" =~ ^begin\ (match|context).*end\ begin.*end\ begin.*end\ summary\ $ ]] || fail "JSON Lines: $types"
[ "$(jq -s '[.[] | select(.type == "match")] | length' <<<"$out")" -gt 0 ] || fail "no match objects"
jq -es '[.[] | select(.type == "match") | .submatches[] | select(.match | ascii_downcase != "the")] == []' \
  <<<"$out" >/dev/null || fail "a submatch that is not the pattern"

# System errors say the system's words.
ln -s loop.ng loop.ng
run 2 "$cli" search x loop.ng
[ "$err" = "lorikeet-cli: loop.ng: error 60: Too many levels of symbolic links" ] || fail "ELOOP: $err"
run 60 "$cli" info loop.ng
[ "$err" = "lorikeet-cli: loop.ng: Too many levels of symbolic links" ] || fail "info ELOOP: $err"
cp g.ng locked.ng
chmod 000 locked.ng
as_other=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$scratch"
  as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if "${as_other[@]}" test -x "$cli"; then
  run 60 "${as_other[@]}" "$cli" info locked.ng
  [ "$err" = "lorikeet-cli: locked.ng: Permission denied" ] || fail "EACCES: $err"
fi

# A wrong offset for show is wrong usage, with its own message.
run 2 "$cli" show g.ng 1
[ "$err" = "lorikeet-cli: g.ng: No entry starts at offset 1; see 'lorikeet-cli info' for the menus' entries" ] ||
  fail "show g.ng 1: $err"
echo "lorikeet-cli behaves as a command-line tool should"
