#!/usr/bin/env bash
# Installs what is missing, builds, and searches a copy of the demo
# installation with its own defaults: standard 14, Si ka on spectrometer 1
# (TAP) at 15 kV, in every sub-directory, over two years of run databases.
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) it opens the desktop
# program with that search pre-set: press Search. Without one, or with --cli
# as the first argument, it runs the search on the command line.
#
# Extra arguments go to the program after the script's own, so they override
# them (an option given twice counts as given last), for example --format
# csv, or --element Fe --spectrometer 2 --crystal LIF --standard 26.
# VARNEX_CLI names a command-line executable to run instead of installing and
# building; it implies --cli.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"

desktop=0
if [ "${1:-}" = "--cli" ]; then
    shift
elif [ -z "${VARNEX_CLI:-}" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    desktop=1
fi

if [ "$desktop" = 1 ]; then
    "$root/scripts/install-deps.sh" >&2
    VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex "$root/scripts/build.sh" >&2
    program="$build/bin/varnex"
else
    program="${VARNEX_CLI:-}"
    if [ -z "$program" ]; then
        "$root/scripts/install-deps.sh" >&2
        VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex-cli "$root/scripts/build.sh" >&2
        program="$build/bin/varnex-cli"
    fi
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
"$program" --program-dir "$work" --kev 15 --standard 14 --recurse "$@"
