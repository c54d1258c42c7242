#!/usr/bin/env bash
# Installs everything Varnex needs to build, test and run on Debian 12;
# with --full also what `scripts/test.sh --full` adds (clang++ and libFuzzer
# for the fuzz round, clang-tidy, lintian).
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format ccache
    libgtest-dev nlohmann-json3-dev
    libglib2.0-dev mdbtools-dev mdbtools
    help2man dpkg-dev desktop-file-utils
    qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev
    xvfb xauth fonts-dejavu-core
    libsqlite3-dev poppler-utils
)
if [ "${1:-}" = "--full" ]; then
    packages+=(clang libclang-rt-14-dev clang-tidy lintian)
fi

missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
