#!/usr/bin/env bash
# Renders the desktop program under Xvfb into docs/screenshots/: the main
# window after the demo search, the status window during it, the summary, the
# Drift window and the Survey window; then two pages of the demo's QC report
# (varnex-cli --survey --report, rendered by pdftoppm): the first, and the
# page of the most worrying series, cut by a break with its note.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" >&2
VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=app_screenshots "$root/scripts/build.sh" >&2
VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex-cli "$root/scripts/build.sh" >&2

work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-screenshots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"
out="$root/docs/screenshots"
mkdir -p "$out"
# A lock of its own, so a running copy of the program does not refuse it.
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    "$build/bin/app_screenshots" "$out" "$work"

report="$work/qc-report.pdf"
"$build/bin/varnex-cli" --program-dir "$work" --survey --recurse --quiet --paper a4 \
    --break 2026-02-16="detector replaced" --report "$report" >/dev/null
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$report" "$out/report-first-page"
# The first page after those of the table of series.
pages="$(pdfinfo "$report" | sed -n 's/^Pages: *//p')"
for ((page = 2; page <= pages; page++)); do
    if ! pdftotext -f "$page" -l "$page" "$report" - | grep -qF "Series, continued"; then
        pdftoppm -png -r 100 -f "$page" -l "$page" -singlefile "$report" "$out/report-series-page"
        break
    fi
done
ls -l "$out"
