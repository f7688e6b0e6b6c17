#!/usr/bin/env bash
# Installs the Debian packages Zephyrdeck needs to build, run and test.
# Runs apt-get only when something is missing; as root directly, otherwise through sudo.
#
#   install-deps.sh           installs what is missing
#   install-deps.sh --list    prints the package names, one a line, and installs nothing
#   install-deps.sh --missing prints those dpkg does not report installed, and installs nothing
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  qt6-svg-dev qt6-image-formats-plugins libgl-dev
  libsdl2-mixer-dev libarchive-dev nettle-dev libsqlite3-dev libexpat1-dev zlib1g-dev
  libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  arj lhasa unar zip unzip mame mame-data mednafen dosbox fceux mupen64plus-ui-console
  retroarch libretro-core-info libretro-gambatte libretro-mgba libretro-nestopia
  libretro-bsnes-mercury-performance libretro-beetle-vb
  fonts-dejavu-core fonts-liberation2
  xauth xvfb xdotool x11-utils imagemagick openssl
)

# One dpkg query for all names: a name dpkg does not know counts as missing, as does one it
# knows but does not have installed.
missing_packages() {
  { dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true; } |
    awk -v names="${packages[*]}" '$2 == "installed" { ok[$1] = 1 }
      END { n = split(names, want, " "); for (i = 1; i <= n; i++) if (!(want[i] in ok)) print want[i] }'
}

case "${1:-}" in
  --list) printf '%s\n' "${packages[@]}"; exit 0 ;;
  --missing) missing_packages; exit 0 ;;
esac

mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
