#!/usr/bin/env bash
# Renders the desktop program under Xvfb into docs/screenshots/: the main
# window after the demo search, the status window during it, the summary, the
# Drift window and the Survey window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" >&2
VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=app_screenshots "$root/scripts/build.sh" >&2

work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-screenshots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"
out="$root/docs/screenshots"
mkdir -p "$out"
# A lock of its own, so a running copy of the program does not refuse it.
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    "$build/bin/app_screenshots" "$out" "$work"
ls -l "$out"
