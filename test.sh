#!/usr/bin/env bash
# Builds Lorikeet and runs every test with ctest.
#   ./test.sh                  build into build/ and run the tests
#   ./test.sh --sanitize       the same with clang, AddressSanitizer and UBSan, in build-san/
#   ./test.sh --fuzz [SECONDS [TARGET...]]
#                              build the fuzz targets in build-fuzz/ and run each (or the TARGETs)
#                              for SECONDS; without it fuzz_guide runs 60 s and the others 30 s
# Warnings are errors when CI is set.
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps

jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON
mode=${1:-}

case "$mode" in
  "")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORIKEET_WERROR=$werror >/dev/null
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  --sanitize)
    CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DLORIKEET_WERROR=$werror -DLORIKEET_SANITIZE=ON -DLORIKEET_BENCH=OFF >/dev/null
    cmake --build build-san -j "$jobs"
    # Leak checking covers the Qt ui tests too; Qt and fontconfig free what they hold at exit,
    # so nothing is suppressed.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-san --output-on-failure -j "$jobs"
    ;;
  --fuzz)
    # Without SECONDS each target gets its own share of the CI time.
    seconds=${2:-}
    shift $(( $# < 2 ? $# : 2 ))
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLORIKEET_WERROR=$werror -DLORIKEET_SANITIZE=ON -DLORIKEET_FUZZ=ON -DLORIKEET_BENCH=OFF \
      -DLORIKEET_TESTS=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target lorikeet_fuzzers
    targets=("$@")
    if [ ${#targets[@]} -eq 0 ]; then
      for fuzzer in build-fuzz/fuzz/fuzz_*; do
        [ -x "$fuzzer" ] && targets+=("$(basename "$fuzzer")")
      done
    fi
    mkdir -p build-fuzz/artifacts
    for name in "${targets[@]}"; do
      fuzzer=build-fuzz/fuzz/$name
      budget=$seconds
      if [ -z "$budget" ]; then
        case "$name" in fuzz_guide) budget=60 ;; *) budget=30 ;; esac
      fi
      # Absolute: a target may change its working folder (fuzz_mcp reads guides from it).
      corpus=$PWD/build-fuzz/corpus/$name
      rm -rf "$corpus" && mkdir -p "$corpus"
      build-fuzz/fuzz/make_seeds "$name" "$corpus"
      dict=()
      [ -f "fuzz/${name#fuzz_}.dict" ] && dict=(-dict="$PWD/fuzz/${name#fuzz_}.dict")
      echo "== $name for ${budget}s"
      ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$budget" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "${dict[@]}" -artifact_prefix="$PWD/build-fuzz/artifacts/$name-" "$corpus"
    done
    ;;
  *)
    sed -n '2,8p' "$0"
    exit 2
    ;;
esac
