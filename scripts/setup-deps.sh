#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the examples need.
# Quiet and quick when everything is present; refreshes the package lists only
# when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git clang clang-format libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libzint-dev libzxing-dev
  libfontconfig-dev libfreetype-dev libharfbuzz-dev
  libcairo2-dev librsvg2-dev librsvg2-bin poppler-utils
  libpng-dev libjpeg-dev libtiff-dev libpoppler-glib-dev libplist-dev libdeflate-dev libqpdf-dev qpdf
  icc-profiles-free libgs-common
  libcpp-httplib-dev nlohmann-json3-dev libcli11-dev
  tmux attr xdg-user-dirs parallel inkscape
  fonts-dejavu-core fonts-ipafont-gothic fonts-ipafont-mincho
  chromium nodejs
)
# npm comes with some builds of nodejs; Debian's own nodejs needs the npm package.
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

# The browser tests' one npm package (playwright-core: it drives the system's
# Chromium and downloads no browser), as web/package-lock.json pins it.
web_packages() {
  local web
  web="$(cd "$(dirname "$0")/.." && pwd)/web"
  if [ ! -f "$web/node_modules/playwright-core/package.json" ] ||
     [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
    echo "setup-deps: installing the web tests' npm packages" >&2
    (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  web_packages
  exit 0
fi

echo "setup-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
web_packages
