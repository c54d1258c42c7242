#!/usr/bin/env bash
# Installs what is missing, builds, and searches a copy of the demo
# installation with its own defaults: standard 14, Si ka on spectrometer 1
# (TAP) at 15 kV, in every sub-directory, over two years of run databases.
# Extra arguments go to varnex-cli after the script's own, so they override
# them (an option given twice counts as given last), for example --format csv,
# or --element Fe --spectrometer 2 --crystal LIF --standard 26.
# VARNEX_CLI names an executable to run instead of installing and building.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"

cli="${VARNEX_CLI:-}"
if [ -z "$cli" ]; then
    "$root/scripts/install-deps.sh" >&2
    VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex-cli "$root/scripts/build.sh" >&2
    cli="$build/src/cli/varnex-cli"
fi

# The program writes into its program directory (UserData, CHARGES.DAT,
# DETECTORS.DAT): run it on a copy.
work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"

# Element, line, spectrometer and crystal are the demo installation's own
# defaults (Si ka, spectrometer 1, TAP): passing them here too would keep a
# user's --element or --spectrometer from proposing its own line and crystal.
if [ $# -eq 0 ]; then
    echo "Varnex demo: standard 14, Si ka on spectrometer 1 (TAP) at 15 kV, 2025 to 2026" >&2
else
    echo "Varnex demo: standard 14, Si ka on spectrometer 1 (TAP) at 15 kV, changed by: $*" >&2
fi
"$cli" --program-dir "$work" --kev 15 --standard 14 --recurse "$@"
