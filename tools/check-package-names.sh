#!/usr/bin/env bash
# Fails naming every package of the install script that dpkg does not report as installed once
# the script has run. The script asks dpkg the same question before it installs anything, so a
# name dpkg never reports (a virtual package, an old name) would make every build install again.
#
#   check-package-names.sh scripts/install-deps.sh
set -euo pipefail
script="${1:?usage: check-package-names.sh INSTALL_SCRIPT}"
[ -n "$(bash "$script" --list)" ] || { echo "$script --list named no package" >&2; exit 1; }
missing="$(bash "$script" --missing)"
if [ -n "$missing" ]; then
  echo "dpkg does not know these packages of $script, or does not report them installed:" >&2
  sed 's/^/  /' <<<"$missing" >&2
  exit 1
fi
echo "dpkg reports every package of $script installed"
