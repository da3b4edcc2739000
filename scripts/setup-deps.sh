#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the examples need.
# Quiet and quick when everything is present; refreshes the package lists only
# when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libzint-dev libzxing-dev
  libfontconfig-dev libfreetype-dev libharfbuzz-dev
  libcairo2-dev librsvg2-dev librsvg2-bin poppler-utils
  libpng-dev libjpeg-dev libplist-dev libdeflate-dev libqpdf-dev
  icc-profiles-free libgs-common
  libcpp-httplib-dev nlohmann-json3-dev libcli11-dev
  tmux attr xdg-user-dirs
  fonts-dejavu-core fonts-ipafont-gothic fonts-ipafont-mincho
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
