#!/usr/bin/env bash
# Configures and builds into build/ (or $VARNEX_BUILD_DIR). Extra arguments go to cmake.
# Compiles through ccache when it is installed, so a second build directory
# (or a fresh one) reuses what another built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
# VARNEX_BUILD_TARGET narrows the build (the demo needs only varnex-cli).
cmake --build "$build" --parallel "$(nproc)" ${VARNEX_BUILD_TARGET:+--target "$VARNEX_BUILD_TARGET"}
