#!/bin/sh
# Regenerates the help pages' pictures in data/help/ with quillmoor-render.
# usage: tools/help/make_screenshots.sh BUILD_DIR
set -eu
build=${1:?usage: make_screenshots.sh BUILD_DIR}
render="$build/tools/render_window/quillmoor-render"
out="$(dirname "$0")/../../data/help"
"$render" 2026 12 "$out/help-main.png" --wide --guide "$out/help-guide.png"
"$render" 2026 12 "$out/help-timing.png" --timing
"$render" 2026 12 "$out/help-north.png" --north
"$render" 2024 6 /dev/null --info 21 "$out/help-info.png" --effect 22 "$out/help-effect.png"
"$render" 2026 12 /dev/null --zone "$out/help-zone.png" --location "$out/help-location.png"
"$render" 2026 12 /dev/null --phases "$out/help-phases.png" --categories "$out/help-categories.png" --report "$out/help-report.png"
