#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs what was installed:
# quillmoor-cli computes a day, and quillmoor starts offscreen and names the
# folder it reads its files from. Every file the build copies beside the
# programs must be installed where the installed programs look.
#
# usage: check_install.sh BUILD_DIR APP_DIR CLI_DIR
#   APP_DIR, CLI_DIR: the build-tree folders of quillmoor and quillmoor-cli
set -euo pipefail
build=$1 app_dir=$2 cli_dir=$3

work=$(mktemp -d)
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Laid out as a system root, so that the metadata can be checked as installed.
prefix=$work/root/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
data=$prefix/share/quillmoor

# Only the two programs in bin; everything they read in share/quillmoor.
bin_list=$(cd "$prefix/bin" && ls -A | sort | tr '\n' ' ')
[ "$bin_list" = "quillmoor quillmoor-cli " ] || fail "bin holds '$bin_list', expected only quillmoor and quillmoor-cli"
for exe in quillmoor quillmoor-cli; do
  [ -x "$prefix/bin/$exe" ] || fail "bin/$exe is not an executable"
done

# What the build puts beside each program, less the build's own files.
beside() {
  (cd "$1" && find . -mindepth 1 \
      \( -name CMakeFiles -o -name '*_autogen' \) -prune -o \
      \( -type f -o -type l \) \
      ! -name Makefile ! -name cmake_install.cmake ! -name CTestTestfile.cmake ! -name '*.a' \
      ! -name '*.ninja' ! -name quillmoor ! -name quillmoor-cli -print | sed 's|^\./||' | sort)
}
checked=0
for dir in "$app_dir" "$cli_dir"; do
  while IFS= read -r file; do
    [ -n "$file" ] || continue
    checked=$((checked + 1))
    if [ ! -e "$data/$file" ]; then
      fail "$file is beside $(basename "$dir") in the build tree but not installed in share/quillmoor"
    elif [ -x "$dir/$file" ] && [ ! -x "$data/$file" ]; then
      fail "$file is installed without its execute permission"
    fi
  done < <(beside "$dir")
done
echo "build-tree files beside the programs, all found installed: $checked"

# The launcher, icons, metadata and manual page.
for f in share/applications/org.quillmoor.Quillmoor.desktop \
         share/metainfo/org.quillmoor.Quillmoor.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.quillmoor.Quillmoor.svg \
         share/icons/hicolor/48x48/apps/org.quillmoor.Quillmoor.png \
         share/man/man1/quillmoor-cli.1.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
gzip -t "$prefix/share/man/man1/quillmoor-cli.1.gz" || fail "the installed manual page is no gzip file"
# The launcher starts an installed program and names an installed icon.
launcher=$prefix/share/applications/org.quillmoor.Quillmoor.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")
icon_name=$(sed -n 's/^Icon=//p' "$launcher")
[ -x "$prefix/bin/$exec_name" ] || fail "the launcher starts '$exec_name', which is not installed in bin"
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the launcher's icon '$icon_name' is not installed"
if command -v appstreamcli >/dev/null; then
  # The metadata with the launcher and icons it refers to, as installed.
  appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree failed"; }
else
  echo "appstreamcli is not installed: the installed metadata is not validated here"
fi

# A settings store of the test's own, never the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME"

# The installed command-line tool computes a day at a place of the
# installed place list.
day_args=(day 2024-06-21 --place "Sydney, Australia" --time 12:00)
if ! "$prefix/bin/quillmoor-cli" "${day_args[@]}" >"$work/day.txt" 2>"$work/day.err"; then
  fail "installed quillmoor-cli ${day_args[*]} failed: $(cat "$work/day.err")"
fi
"$cli_dir/quillmoor-cli" "${day_args[@]}" >"$work/day-build.txt"
# Sydney's published sunrise that day, in its standard time.
grep -q "^Sunrise: *07:00\$" "$work/day.txt" || fail "the installed quillmoor-cli's day is not Sydney's"
if [ ! -s "$work/day.txt" ] || ! cmp -s "$work/day.txt" "$work/day-build.txt"; then
  fail "the installed quillmoor-cli's day differs from the build's"
  diff "$work/day-build.txt" "$work/day.txt" | head -20 || true
fi

# Commands that read more of the installed files, where this build has them.
commands=$("$cli_dir/quillmoor-cli" --help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { exit } on { print $1 }')
if [[ " $(echo $commands) " == *" tides "* ]] && [ -e "$cli_dir/wxtide32/wxtide32" ]; then
  # The installed tide program, run by the installed tool.
  if ! "$prefix/bin/quillmoor-cli" tides 2024-06-21 --place "Sydney, Australia" >"$work/tides.txt" 2>"$work/tides.err"; then
    fail "installed quillmoor-cli tides failed: $(cat "$work/tides.err")"
  fi
  grep -q "2024" "$work/tides.txt" || fail "installed quillmoor-cli tides printed no tide rows"
  echo "installed tide program: $(wc -l <"$work/tides.txt") lines of tides"
fi
if [[ " $(echo $commands) " == *" report "* ]] && [ -e "$cli_dir/solunar_info_report.template" ]; then
  # The installed report templates.
  mkdir -p "$work/report"
  if ! "$prefix/bin/quillmoor-cli" report 2024-06-21 --place "Sydney, Australia" --time 12:00 --output "$work/report" \
       >"$work/report.out" 2>"$work/report.err"; then
    fail "installed quillmoor-cli report failed: $(cat "$work/report.err")"
  fi
  if ls "$work/report"/*.htm* >/dev/null 2>&1; then
    echo "installed report templates: $(cd "$work/report" && ls | tr '\n' ' ')"
  else
    fail "installed quillmoor-cli report wrote no page"
  fi
fi

# The installed program starts offscreen; its start-up log names the folder
# it reads from and which of the read-only files it found there.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="quillmoor.files.info=true" \
  "$prefix/bin/quillmoor" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
for _ in $(seq 600); do
  grep -q "main window shown" "$work/app.err" && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "main window shown" "$work/app.err"; then
  fail "the installed quillmoor did not show its main window within 60 s"
  cat "$work/app.err"
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=
folder_line=$(grep -m1 "program folder:" "$work/app.err" || true)
expected_folder=$(cd "$data" && pwd -P)
case "$folder_line" in
  *"program folder: $expected_folder |"*) ;;
  *) fail "the installed quillmoor reads from elsewhere: '$folder_line' (expected $expected_folder)" ;;
esac
found=" ${folder_line#*found: }"
found=" ${found%% | missing:*} "
# Every read-only file the build put beside the program is found installed.
for name in index.html download-wxtide32.html download-skelbrin.html location.csv WXTIDE32.DAT \
            solunar_info_report.template solunar_report.template wxtide32/wxtide32; do
  if [ -e "$app_dir/$name" ] && [[ "$found" != *" $name "* ]]; then
    fail "the installed quillmoor did not find $name in its program folder"
  fi
done
[[ "$found" == *" index.html "* ]] || fail "the installed quillmoor did not find its help page"
echo "installed quillmoor: $folder_line"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "install check passed"
