#!/usr/bin/env bash
# The Debian packages Lorikeet needs to build, test and run: the one list.
# Sourced by run.sh and test.sh; installs whatever is missing.
LORIKEET_PACKAGES=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpcre2-dev libcli11-dev libcpp-httplib-dev
  python3 chromium nginx wrk
  fonts-liberation fonts-dejavu-core libx11-dev
  xvfb xdotool
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin
  dpkg-dev file man-db groff-base
  poppler-utils
  jq cmark lintian appstream
  qt6-l10n-tools qt6-translations-l10n
  nlohmann-json3-dev nodejs
)
# npm installs the MCP SDK for its test: Debian packages it apart from nodejs; NodeSource's nodejs holds it.
command -v npm >/dev/null 2>&1 || LORIKEET_PACKAGES+=(npm)

lorikeet_install_deps() {
  local missing=()
  local pkg
  for pkg in "${LORIKEET_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
