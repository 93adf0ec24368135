#!/usr/bin/env bash
# Builds Lorikeet into build/ and shows a guide: ./run.sh [GUIDE...]
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lorikeet-cli
if [ $# -eq 0 ]; then
  # Without a guide, show the sample the project builds itself.
  cmake --build build --target lorikeet-sample
  set -- build/sample/sample.ng
fi
for guide in "$@"; do
  build/src/cli/lorikeet-cli info "$guide" && build/src/cli/lorikeet-cli show "$guide"
done
