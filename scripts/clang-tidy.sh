#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ sources under src/
# changed against origin/main (VARNEX_TIDY_BASE names another base), or with
# --all on every source under src/. Needs a configured and built build/ (or
# $VARNEX_BUILD_DIR) for its compile commands and Qt's generated sources.
# Fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
cd "$root"

if [ "${1:-}" = "--all" ]; then
    mapfile -t changed < <(git ls-files 'src/*.cpp' 'src/*.h')
else
    base="${VARNEX_TIDY_BASE:-origin/main}"
    git rev-parse -q --verify "$base^{commit}" >/dev/null || base=main
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" \
        -- 'src/*.cpp' 'src/*.h')
fi
# A header is checked through the source of the same name (and any source
# that includes it is checked on its own).
files=()
for file in "${changed[@]}"; do
    source="${file%.h}"
    source="${source%.cpp}.cpp"
    if [ -f "$source" ] && grep -q "\"file\": \"$root/$source\"" "$build/compile_commands.json"; then
        files+=("$source")
    fi
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | grep .)
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: no changed source under src/"
    exit 0
fi
echo "clang-tidy: ${#files[@]} sources"
# The compile commands are g++'s: clang's -Wconversion would add the sign
# changes that cmake/Warnings.cmake leaves out for clang++.
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
        --extra-arg=-Wno-sign-conversion
