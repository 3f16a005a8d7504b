#!/usr/bin/env bash
# Builds the Debian package with CPack from the build tree and reads it
# back: the installed tree under /usr, the launcher and manual page, and the
# dependencies an installed Quillmoor needs.
#
# usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup-deps.sh installs it as root)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
shopt -s nullglob
debs=("$work"/quillmoor_*.deb)
[ ${#debs[@]} -eq 1 ] || { ls "$work"; echo "FAIL: expected one quillmoor_*.deb"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 qt6-qpa-plugins nodejs libc6 libstdc++6; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = quillmoor ] || fail "the package is not named quillmoor"

dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$work/contents"
for path in ./usr/bin/quillmoor ./usr/bin/quillmoor-cli; do
  grep -q "^-rwxr-xr-x $path\$" "$work/contents" || fail "$path is not in the package as an executable"
done
for path in ./usr/share/quillmoor/index.html ./usr/share/applications/org.quillmoor.Quillmoor.desktop \
            ./usr/share/metainfo/org.quillmoor.Quillmoor.metainfo.xml ./usr/share/man/man1/quillmoor-cli.1.gz \
            ./usr/share/icons/hicolor/scalable/apps/org.quillmoor.Quillmoor.svg; do
  grep -q " $path\$" "$work/contents" || fail "$path is not in the package"
done
if grep -v " ./usr/" "$work/contents" | grep -v " ./\$" | grep -q .; then
  fail "the package installs outside /usr: $(grep -v ' ./usr/' "$work/contents" | grep -v ' ./$' | head -3)"
fi
if grep -q "^d" "$work/contents" && grep "^d" "$work/contents" | grep -qv "^drwxr-xr-x "; then
  fail "folders not readable by all: $(grep '^d' "$work/contents" | grep -v '^drwxr-xr-x ' | head -3)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "package check passed"
