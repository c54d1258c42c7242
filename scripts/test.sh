#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as
# errors and runs every test, then runs them again in a sanitizer build, then
# runs each fuzz target for a bounded time.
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

# A bounded round of each fuzz target (libFuzzer, ASan, UBSan; clang++), built
# alone in build-fuzz/. VARNEX_FUZZ_ROUND=0 skips it; VARNEX_FUZZ_SECONDS sets
# the time per target.
if [ "${VARNEX_FUZZ_ROUND:-1}" != 0 ]; then
    fuzz="${VARNEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
    cmake -S "$root" -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DVARNEX_FUZZ=ON -DVARNEX_BUILD_TESTS=OFF -DVARNEX_WERROR=ON \
        -DVARNEX_FUZZ_SECONDS="${VARNEX_FUZZ_SECONDS:-20}"
    cmake --build "$fuzz" -j"$(nproc)" --target fuzz_ini fuzz_tables fuzz_rundb fuzz_protocol
    (cd "$fuzz" && ctest --output-on-failure -L fuzz --parallel "$(nproc)")
fi
