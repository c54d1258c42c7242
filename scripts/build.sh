#!/usr/bin/env bash
# Configures and builds into build/ (or $VARNEX_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# VARNEX_BUILD_TARGET narrows the build (the demo needs only varnex-cli).
cmake --build "$build" --parallel "$(nproc)" ${VARNEX_BUILD_TARGET:+--target "$VARNEX_BUILD_TARGET"}
