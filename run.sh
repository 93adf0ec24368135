#!/usr/bin/env bash
# Builds Lorikeet into build/ and starts the viewer: ./run.sh [GUIDE...]
# Guides named here open after the ones the settings reopen.
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lorikeet lorikeet-cli lorikeet-help lorikeet-sample
exec build/lorikeet "$@"
