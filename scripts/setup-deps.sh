#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs to build and test. As root it
# runs apt-get; otherwise it names what is missing and stops.
set -euo pipefail

packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang libclang-rt-14-dev python3 python3-icalendar fonts-dejavu-core
          poppler-utils xvfb openbox xdotool wmctrl x11-utils)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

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
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Quillmoor needs these Debian packages, which are not installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  echo "or run this command again as root." >&2
  exit 1
fi
