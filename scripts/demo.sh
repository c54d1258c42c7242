#!/usr/bin/env bash
# Installs what is missing, builds, and searches a copy of the demo
# installation with its own defaults: standard 14, Si ka on spectrometer 1
# (TAP) at 15 kV, in every sub-directory, over two years of run databases.
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) it opens the desktop
# program with that search pre-set: press Search. Without one, with --cli as
# the first argument, or with an option only the command line takes (the
# output: --format, --summary, --plot and the like; whatever `varnex --help`
# does not list), it runs the search on the command line.
#
# Extra arguments go to the program after the script's own, so they override
# them (an option given twice counts as given last), for example --format
# csv, or --element Fe --spectrometer 2 --crystal LIF --standard 26.
# VARNEX_CLI and VARNEX_DESKTOP name executables to run instead of installing
# and building; VARNEX_CLI alone implies --cli.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"

use_built() { # target: builds it (once the dependencies are in) and runs it
    "$root/scripts/install-deps.sh" >&2
    VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET="$1" "$root/scripts/build.sh" >&2
    program="$build/bin/$1"
}

# The first argument the desktop program does not take, if any: its --help
# lists what it takes, from the option table both programs share.
desktop_refuses() { # program args...
    local program="$1" arg taken
    shift
    taken="$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')"
    for arg in "$@"; do
        case "$arg" in
        --*) grep -qxF -- "${arg%%=*}" <<<"$taken" || { echo "${arg%%=*}"; return; } ;;
        esac
    done
}

program=""
if [ "${1:-}" = "--cli" ]; then
    shift
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] &&
    { [ -z "${VARNEX_CLI:-}" ] || [ -n "${VARNEX_DESKTOP:-}" ]; }; then
    program="${VARNEX_DESKTOP:-}"
    [ -n "$program" ] || use_built varnex
    refused="$(desktop_refuses "$program" "$@")"
    if [ -n "$refused" ]; then
        echo "Varnex demo: the desktop program does not take $refused: running the search on the command line" >&2
        program=""
    fi
fi
if [ -z "$program" ]; then
    program="${VARNEX_CLI:-}"
    [ -n "$program" ] || use_built varnex-cli
fi

# The program writes into its program directory (UserData, CHARGES.DAT,
# DETECTORS.DAT): run it on a copy.
work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"

# Element, line, spectrometer and crystal are the demo installation's own
# defaults (Si ka, spectrometer 1, TAP): passing them here too would keep a
# user's --element or --spectrometer from proposing its own line and crystal.
# The survey looks at every standard: no one standard's criteria then.
for arg in "$@"; do
    if [ "$arg" = "--survey" ]; then
        echo "Varnex demo: the survey of every standard, 2025 to 2026" >&2
        "$program" --program-dir "$work" --recurse "$@"
        exit
    fi
done
if [ $# -eq 0 ]; then
    echo "Varnex demo: standard 14, Si ka on spectrometer 1 (TAP) at 15 kV, 2025 to 2026" >&2
else
    echo "Varnex demo: standard 14, Si ka on spectrometer 1 (TAP) at 15 kV, changed by: $*" >&2
fi
"$program" --program-dir "$work" --kev 15 --standard 14 --recurse "$@"
