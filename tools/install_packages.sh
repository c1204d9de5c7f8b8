#!/usr/bin/env bash
# Installs the Debian packages that are missing: "build" for playing, "check" for checking too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/packages.sh"
wanted=("${QUENBRILL_PACKAGES[@]}")
if [ "${1:-build}" = check ]; then
    wanted+=("${QUENBRILL_CHECK_PACKAGES[@]}")
fi
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if ! command -v apt-get >/dev/null || [ ! -r /etc/debian_version ]; then
    echo "quenbrill: this is not a Debian system; please install: ${missing[*]}" >&2
    exit 1
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
