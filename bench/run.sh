#!/usr/bin/env bash
# Times a search of a corpus of run databases against the two floors a user
# would compare it with, each as whole processes:
#   varnex-cli   the search (start-up included), report to /dev/null
#   mdb-export   the four tables the search reads (Sample, Line, Element,
#                Count) of every file, as a user's own script would dump them
#   cat          every file, read once (the I/O floor)
# The corpus is BENCH_COPIES (default 8) copies of bench/data/large.mdb and
# medium.mdb in a small directory tree. One warm-up round, then ROUNDS
# (first argument, default 5) rounds; prints the medians and their ratios.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
rounds="${1:-5}"
copies="${BENCH_COPIES:-8}"

"$root/scripts/install-deps.sh"
VARNEX_BUILD_DIR="$build" "$root/scripts/build.sh" >/dev/null
cli="$build/src/cli/varnex-cli"

work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The installation the search runs in (it writes into its program directory).
install="$work/install"
mkdir -p "$install"
cp -r "$root/tests/data/suite/." "$install/"

corpus="$work/corpus"
for ((i = 1; i <= copies; i++)); do
    dir="$corpus/$((2024 + (i - 1) / 4))/batch-$(printf '%02d' "$i")"
    mkdir -p "$dir"
    cp "$root/bench/data/large.mdb" "$root/bench/data/medium.mdb" "$dir/"
done
mapfile -t files < <(find "$corpus" -type f -name '*.mdb' | sort)
bytes=$(cat "${files[@]}" | wc -c)

run_varnex() {
    "$cli" --program-dir "$install" --dir "$corpus" --recurse >/dev/null 2>&1
}
run_mdb_export() {
    local f t
    for f in "${files[@]}"; do
        for t in Sample Line Element Count; do
            mdb-export "$f" "$t" >/dev/null
        done
    done
}
run_cat() {
    cat "${files[@]}" >/dev/null
}

# Seconds taken by one call of the function named $1.
seconds() {
    local start end
    start=$(date +%s%N)
    "$1"
    end=$(date +%s%N)
    awk -v ns="$((end - start))" 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Warm-up: fills the page cache, creates the installation's UserData, and
# checks that the search really reports every expected line.
lines=$("$cli" --program-dir "$install" --dir "$corpus" --recurse 2>/dev/null | grep -c $'^[0-9].*\t' || true)
expected=$((copies * (239 + 40)))
if [ "$lines" -ne "$expected" ]; then
    echo "bench: the search reported $lines lines, expected $expected" >&2
    exit 1
fi
run_mdb_export
run_cat

declare -A times
for ((r = 1; r <= rounds; r++)); do
    for job in run_varnex run_mdb_export run_cat; do
        times[$job]+="$(seconds "$job") "
    done
done

m_varnex=$(tr ' ' '\n' <<<"${times[run_varnex]}" | grep . | median)
m_export=$(tr ' ' '\n' <<<"${times[run_mdb_export]}" | grep . | median)
m_cat=$(tr ' ' '\n' <<<"${times[run_cat]}" | grep . | median)

awk -v files="${#files[@]}" -v bytes="$bytes" -v copies="$copies" -v rounds="$rounds" \
    -v lines="$lines" -v v="$m_varnex" -v e="$m_export" -v c="$m_cat" 'BEGIN {
    printf "Corpus: %d files, %.1f MB (%d x large.mdb + %d x medium.mdb); %d report lines\n",
           files, bytes / 1e6, copies, copies, lines
    printf "Median of %d rounds (warm page cache), whole processes:\n", rounds
    printf "  %-38s %9.3f s\n", "varnex-cli search", v
    printf "  %-38s %9.3f s\n", "mdb-export of 4 tables of every file", e
    printf "  %-38s %9.3f s\n", "cat of every file (I/O floor)", c
    printf "Ratios: varnex-cli / mdb-export = %.2f; varnex-cli / cat = %.1f\n", v / e, (c > 0 ? v / c : 0)
}'
