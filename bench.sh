#!/usr/bin/env bash
# Runs the whole benchmark suite from a Release build in build-rel/:
#   ./bench.sh [BENCHMARK-ARGS...]   e.g. --benchmark_filter=Repaint
# lorikeet_bench (the core): guide bytes loaded per second through GoToEntry,
# NextRun throughput, layout and drawing of a 610-line entry on the fake surface,
# the searches of every entry, the file-order walk, the CLI dump, the settings load and the guide
# directory of 1,000 guides. lorikeet_ui_bench (the viewer offscreen):
# start-up to a painted guide, a full repaint of a 610-line entry (plain, and full
# of DOS colours, reverse and line characters, also at 400 % zoom), the heap
# with 1 and with 20 guides open, and Search All Guides over 36 guides to its first results.
# Targets: at least 200 MB/s loading; a full Qt repaint of 610 lines under 5 ms;
# start-up to a painted guide under 200 ms; under 1 MB for each extra open guide window;
# a literal search at 300 MB/s and the CLI dump at 200 MB/s of guide bytes; the first
# results of Search All Guides within 50 ms. Then lorikeet-cli search over a folder of 36
# guides (6 MB) paired against grep -F over the same bytes, as whole processes; and
# lorikeet-cli serve against nginx serving the same guide exported (bench/serve.sh).
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps

cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLORIKEET_TESTS=OFF -DLORIKEET_BENCH=ON >/dev/null
cmake --build build-rel -j "$(nproc)" --target lorikeet_bench lorikeet_ui_bench lorikeet-cli make_guide

echo "== core"
build-rel/bench/lorikeet_bench "$@"
echo "== viewer (offscreen)"
# Qt's offscreen platform says it cannot pass size hints on for every window it shows.
QT_QPA_PLATFORM=offscreen build-rel/bench/lorikeet_ui_bench "$@" 2> >(grep -v "does not support propagateSizeHints" >&2)

# Whole processes, paired: lorikeet-cli search over a folder of 36 generated guides
# (6 MB), every entry decoded, against grep -F over the same files' raw bytes; the two
# run in turn, and the ratio is taken pair by pair so that a drifting machine does not
# tilt it. Goal: a ratio of at most 1.
echo "== lorikeet-cli search against grep -F (whole processes, paired)"
library=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-bench.XXXXXX")
trap 'rm -rf "$library"' EXIT
build-rel/tests/support/make_guide library "$library" 240
wall() {  # wall seconds of one run of the command, its output thrown away
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  awk -v a="$EPOCHREALTIME" -v b="$start" 'BEGIN { print a - b }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for pattern in 'Function_99()' 'underlined text'; do
  a=() b=() r=()
  wall build-rel/lorikeet-cli search -c "$pattern" "$library" >/dev/null  # warm-up
  for _ in $(seq 11); do
    ta=$(wall build-rel/lorikeet-cli search -c "$pattern" "$library")
    tb=$(wall grep -rcF "$pattern" "$library")
    a+=("$ta") b+=("$tb") r+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { print a / b }')")
  done
  printf '%-18s lorikeet-cli %.1f ms, grep -F %.1f ms, ratio %.2f (medians of 11 pairs, %s bytes)\n' \
    "'$pattern'" "$(printf '%s\n' "${a[@]}" | median | awk '{print $1 * 1000}')" \
    "$(printf '%s\n' "${b[@]}" | median | awk '{print $1 * 1000}')" "$(printf '%s\n' "${r[@]}" | median)" \
    "$(du -sb "$library" | cut -f1)"
done

# lorikeet-cli serve against nginx over the same guide exported (bench/serve.sh says how).
bench/serve.sh build-rel
