#!/usr/bin/env bash
# Installs the Debian packages Zephyrdeck needs to build, run and test.
# Runs apt-get only when something is missing; as root directly, otherwise through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libqt6svg6-dev qt6-image-formats-plugins libgl-dev
  libsdl2-mixer-dev libarchive-dev nettle-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  arj lhasa unar zip unzip mame mednafen dosbox fceux mupen64plus-ui-console
  fonts-dejavu-core fonts-liberation2
  xauth xvfb xdotool x11-utils imagemagick openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
