#!/usr/bin/env bash
# Runs the whole benchmark suite from a Release build in build-rel/:
#   ./bench.sh [BENCHMARK-ARGS...]   e.g. --benchmark_filter=Repaint
# lorikeet_bench (the core): guide bytes loaded per second through GoToEntry,
# NextRun throughput, layout and drawing of a 610-line entry on the fake surface,
# the searches of every entry, the file-order walk, the CLI dump, the settings load and the guide
# directory of 1,000 guides. lorikeet_ui_bench (the viewer offscreen):
# start-up to a painted guide, a full repaint of a 610-line entry (plain, and full
# of DOS colours, reverse and line characters), and the heap
# with 1 and with 20 guides open.
# Targets: at least 200 MB/s loading; a full Qt repaint of 610 lines under 5 ms;
# start-up to a painted guide under 200 ms; under 1 MB for each extra open guide window;
# a literal search at 300 MB/s and the CLI dump at 200 MB/s of guide bytes.
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps

cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLORIKEET_TESTS=OFF -DLORIKEET_BENCH=ON >/dev/null
cmake --build build-rel -j "$(nproc)" --target lorikeet_bench lorikeet_ui_bench

echo "== core"
build-rel/bench/lorikeet_bench "$@"
echo "== viewer (offscreen)"
# Qt's offscreen platform says it cannot pass size hints on for every window it shows.
QT_QPA_PLATFORM=offscreen build-rel/bench/lorikeet_ui_bench "$@" 2> >(grep -v "does not support propagateSizeHints" >&2)
