#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs to build and test. As root it
# runs apt-get; otherwise it names what is missing and stops.
set -euo pipefail

packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang libclang-rt-14-dev python3 python3-icalendar fonts-dejavu-core
          poppler-utils xvfb openbox xdotool wmctrl x11-utils)
# The install tests: launcher and metadata validators, the manual page's
# formatter, and dpkg-shlibdeps for the Debian package's dependencies.
packages+=(desktop-file-utils appstream groff-base dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The tide program runs on Node.js; any node and npm on the PATH will do,
# otherwise Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

# The tide program's npm packages, exactly as package-lock.json pins them.
install_tide_packages() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tools/wxtide32"
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.quillmoor-lock.json"; then
    echo "Installing the tide program's npm packages"
    (cd "$dir" && npm ci --omit=dev --no-audit --no-fund && cp package-lock.json node_modules/.quillmoor-lock.json)
  fi
}

# Headless Chromium loads the HTML reports in the tests. It is large and
# not needed to build: when it cannot be installed the browser tests say
# so and skip.
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends chromium &&
     ! { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends chromium; }; then
    echo "Chromium could not be installed: the report pages will not be checked in a browser." >&2
  fi
fi

if [ ${#missing[@]} -eq 0 ]; then
  install_tide_packages
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
  install_tide_packages
else
  echo "Quillmoor needs these Debian packages, which are not installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  echo "or run this command again as root." >&2
  exit 1
fi
