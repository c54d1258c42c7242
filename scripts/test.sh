#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as
# errors and runs every test, then runs them again in a sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
VARNEX_BUILD_DIR="${VARNEX_BUILD_DIR:-$root/build}" "$root/scripts/build.sh" -DVARNEX_WERROR=ON
(cd "${VARNEX_BUILD_DIR:-$root/build}" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (leak detection included). VARNEX_SANITIZED_TESTS=0 skips this second round.
if [ "${VARNEX_SANITIZED_TESTS:-1}" != 0 ]; then
    sanitized="${VARNEX_SANITIZED_BUILD_DIR:-$root/build-sanitized}"
    VARNEX_BUILD_DIR="$sanitized" "$root/scripts/build.sh" -DVARNEX_WERROR=ON \
        -DVARNEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    (cd "$sanitized" &&
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" -LE layering)
fi
