#!/usr/bin/env bash
# The normal round: installs what is missing, checks the formatting, builds
# with warnings as errors into build/ and runs every test.
#
# --full adds, in this order: the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitized/), a bounded round of each fuzz
# target (build-fuzz/), the build and tests without Qt (build-noqt/), lintian
# on the Debian package of build/, and clang-tidy on the sources changed
# against origin/main. VARNEX_SANITIZED_TESTS=0, VARNEX_FUZZ_ROUND=0,
# VARNEX_NOQT_ROUND=0, VARNEX_LINTIAN_ROUND=0 and VARNEX_TIDY_ROUND=0 skip one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
full=0
case "${1:-}" in
"") ;;
--full) full=1 ;;
*)
    echo "usage: $0 [--full]" >&2
    exit 2
    ;;
esac

# Each round says how long it took.
round() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name" >&2
    "$@"
    echo "== $name: $((SECONDS - start)) s" >&2
}
# Runs a built directory's tests, offscreen.
run_tests() {
    local dir="$1"
    shift
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@")
}

build="${VARNEX_BUILD_DIR:-$root/build}"
normal_round() {
    "$root/scripts/check-format.sh"
    VARNEX_BUILD_DIR="$build" "$root/scripts/build.sh" -DVARNEX_WERROR=ON
    run_tests "$build"
}

# The same tests again, the standard library checking its own preconditions
# too (_GLIBCXX_ASSERTIONS) and leak detection included. The layering probes
# build nothing new.
sanitizer_round() {
    local dir="${VARNEX_SANITIZED_BUILD_DIR:-$root/build-sanitized}"
    VARNEX_BUILD_DIR="$dir" "$root/scripts/build.sh" -DVARNEX_WERROR=ON -DVARNEX_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug
    run_tests "$dir" -LE layering
}

# libFuzzer, ASan and UBSan (clang++), only the fuzz targets built;
# VARNEX_FUZZ_SECONDS sets the time per target.
fuzz_round() {
    local dir="${VARNEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
    cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DVARNEX_FUZZ=ON -DVARNEX_BUILD_TESTS=OFF -DVARNEX_GUI=OFF -DVARNEX_WERROR=ON \
        -DVARNEX_FUZZ_SECONDS="${VARNEX_FUZZ_SECONDS:-20}" "${launcher[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" --target fuzz_ini fuzz_tables fuzz_rundb fuzz_protocol
    (cd "$dir" && ctest --output-on-failure -L fuzz --parallel "$(nproc)")
}

# Where Qt is not installed: the core, varnex-reader, varnex-cli and their
# tests, Qt hidden from the configure.
noqt_round() {
    local dir="${VARNEX_NOQT_BUILD_DIR:-$root/build-noqt}"
    VARNEX_BUILD_DIR="$dir" "$root/scripts/build.sh" -DVARNEX_WERROR=ON -DVARNEX_GUI=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
    run_tests "$dir"
}

# The Debian package of the normal build, as Debian's checker sees it: any
# error fails the round.
lintian_round() {
    (cd "$build" && rm -f varnex_*.deb && cpack -G DEB >/dev/null &&
        lintian --fail-on error varnex_*.deb)
}

tidy_round() {
    VARNEX_BUILD_DIR="$build" "$root/scripts/clang-tidy.sh"
}

# Runs the round named by its function unless its variable is 0.
optional_round() {
    local skip="$1"
    shift
    if [ "${!skip:-1}" != 0 ]; then round "$@"; fi
}

if [ "$full" = 1 ]; then
    round "installing what is missing" "$root/scripts/install-deps.sh" --full
else
    round "installing what is missing" "$root/scripts/install-deps.sh"
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
round "normal build and tests" normal_round
if [ "$full" = 1 ]; then
    optional_round VARNEX_SANITIZED_TESTS "sanitizer build and tests" sanitizer_round
    optional_round VARNEX_FUZZ_ROUND "fuzz targets" fuzz_round
    optional_round VARNEX_NOQT_ROUND "build and tests without Qt" noqt_round
    optional_round VARNEX_LINTIAN_ROUND "lintian on the package" lintian_round
    optional_round VARNEX_TIDY_ROUND "clang-tidy" tidy_round
fi
