#!/usr/bin/env bash
# Builds the Debian package from a Release build in build-pkg/:
#   ./package.sh    ->  build-pkg/lorikeet_<version>_<arch>.deb
# Install it with: sudo apt install ./build-pkg/lorikeet_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh
lorikeet_install_deps

cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DLORIKEET_TESTS=OFF -DLORIKEET_BENCH=OFF >/dev/null
cmake --build build-pkg -j "$(nproc)"
(cd build-pkg && cpack -G DEB)
ls -1 build-pkg/*.deb
