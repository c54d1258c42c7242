#!/usr/bin/env bash
# Installs what is missing, builds, and searches a copy of the demo
# installation for the counts of standard 14 (Si ka, spectrometer 1, TAP,
# 15 kV) over two years of run databases. Extra arguments go to varnex-cli
# (for example --format csv, or --element Fe --spectrometer 2 --standard 26).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh" >&2
VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex-cli "$root/scripts/build.sh" >&2

# The program writes into its program directory (UserData, CHARGES.DAT,
# DETECTORS.DAT): run it on a copy.
work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"

echo "Varnex demo: standard 14, Si ka on spectrometer 1 (TAP) at 15 kV, 2025 to 2026" >&2
"$build/src/cli/varnex-cli" --program-dir "$work" \
    --element Si --spectrometer 1 --xray ka --crystal TAP --kev 15 --standard 14 \
    --recurse "$@"
