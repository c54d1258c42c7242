#!/usr/bin/env bash
# Times the search as whole processes, warm page cache, medians of ROUNDS
# (first argument, default 3) rounds, and prints the ratios the search is
# judged by. See bench/README.md for the layouts and the figures.
#
#   corpus   about 300 mixed databases a few directories deep: copies of the
#            demo installation's UserData (54 runs and STANDARD.MDB) and of
#            bench/data/large.mdb and medium.mdb
#   flat-N   N databases in one directory (hard links to the demo runs)
#   spread   the same 20,000 spread over 200 directories
#
# On the corpus: varnex-cli with 1 and 2 workers (2 only when varnex-cli
# knows --jobs; "n/a" otherwise), mdb-export of the four tables the search
# reads (Sample, Line, Element, Count) of every file, cat of every file.
# On the trees: varnex-cli with its default workers, time and peak memory;
# peak memory at 1,000 and 10,000 also with --format csv and json.
# BENCH_QUICK=1 makes every tree a tenth as large and the corpus smaller.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEX_BUILD_DIR:-$root/build}"
rounds="${1:-3}"
if [ "${BENCH_QUICK:-0}" = 1 ]; then
    small=100 big=1000 huge=2000 spread_dirs=20 labs=1 batches=2
else
    small=1000 big=10000 huge=20000 spread_dirs=200 labs=5 batches=2
fi

"$root/scripts/install-deps.sh"
# GNU time reports the peak resident memory of a process and its children.
if ! dpkg-query -W -f='${Status}' time 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends time
fi
VARNEX_BUILD_DIR="$build" VARNEX_BUILD_TARGET=varnex-cli "$root/scripts/build.sh" >/dev/null
cli="$build/src/cli/varnex-cli"
has_jobs=0
if "$cli" --help 2>&1 | grep -qE '(^|[[:space:]])--jobs([[:space:]=]|$)'; then has_jobs=1; fi

work="$(mktemp -d "${TMPDIR:-/tmp}/varnex-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The installation the search runs in (it writes into its program directory).
install="$work/install"
mkdir -p "$install"
cp -r "$root/tests/data/suite/." "$install/"

# ---------------------------------------------------------------- layouts

corpus="$work/corpus"
for ((l = 1; l <= labs; l++)); do
    lab="$corpus/lab-$l"
    mkdir -p "$lab/UserData"
    (cd "$root/demo/UserData" && find . -type f -iname '*.mdb' -exec cp --parents {} "$lab/UserData/" \;)
    for ((b = 1; b <= batches; b++)); do
        mkdir -p "$lab/archive/batch-$b"
        cp "$root/bench/data/large.mdb" "$root/bench/data/medium.mdb" "$lab/archive/batch-$b/"
    done
done
mapfile -t files < <(find "$corpus" -type f -iname '*.mdb' | sort)
bytes=$(cat "${files[@]}" | wc -c)

# The small demo runs are the sources of the trees; hard links cost no disk.
mapfile -t sources < <(find "$root/demo/UserData" -type f -iname '*.mdb' -size -512k | sort)
# make_tree DIR COUNT DIRECTORIES: COUNT links named run-NNNNN.mdb, the sources
# in turn, in DIRECTORIES consecutive groups (one: directly in DIR).
make_tree() {
    perl -e '
        my ($dest, $count, $dirs, @src) = @ARGV;
        my $per = int(($count + $dirs - 1) / $dirs);
        for my $i (0 .. $count - 1) {
            my $d = $dirs > 1 ? sprintf("%s/d%03d", $dest, int($i / $per)) : $dest;
            -d $d or mkdir $d or die "mkdir $d: $!\n";
            my $name = sprintf("%s/run-%05d.mdb", $d, $i);
            link($src[$i % @src], $name) or die "link $name: $!\n";
        }' "$1" "$2" "$3" "${sources[@]}"
}
declare -A tree_dir tree_files
add_tree() { # NAME COUNT DIRECTORIES
    tree_dir[$1]="$work/$1"
    tree_files[$1]=$2
    mkdir -p "${tree_dir[$1]}"
    make_tree "${tree_dir[$1]}" "$2" "$3"
}
add_tree small "$small" 1
add_tree big "$big" 1
add_tree huge "$huge" 1
add_tree spread "$huge" "$spread_dirs"

# ---------------------------------------------------------------- jobs

# varnex_run DIR [OPTIONS...]: one search, report to /dev/null; its peak
# resident memory (kB) and CPU seconds (user + system, readers included) go to
# $work/rss. A failed search ends the benchmark.
varnex_run() {
    local dir="$1"
    shift
    /usr/bin/time -f '%M %U %S' -o "$work/rss" \
        "$cli" --program-dir "$install" --dir "$dir" --recurse "$@" >/dev/null 2>"$work/stderr" || {
        echo "bench: varnex-cli failed on $dir $*:" >&2
        cat "$work/stderr" "$work/rss" >&2
        exit 1
    }
}
workers() { # the option selecting N workers, when there is one
    if [ "$has_jobs" = 1 ]; then echo "--jobs $1"; fi
}
export_failures=0
run_mdb_export() {
    local f t failures=0
    for f in "${files[@]}"; do
        for t in Sample Line Element Count; do
            # STANDARD.MDB has none of these tables, as a user's script would find.
            mdb-export "$f" "$t" >/dev/null 2>&1 || failures=$((failures + 1))
        done
    done
    export_failures=$failures
}
run_cat() {
    cat "${files[@]}" >/dev/null
}

# The jobs of one round: name, then the command. Names starting "varnex"
# record their peak memory too.
jobs=(varnex1 varnex2 export cat small big huge spread)
job() {
    case "$1" in
    varnex1) varnex_run "$corpus" $(workers 1) ;;
    varnex2) varnex_run "$corpus" --jobs 2 ;;
    export) run_mdb_export ;;
    cat) run_cat ;;
    *) varnex_run "${tree_dir[$1]}" ;;
    esac
}

declare -A times memory cpu
# Runs job $1 once and records its seconds (and peak memory).
measure() {
    local start end
    start=$(date +%s%N)
    job "$1"
    end=$(date +%s%N)
    times[$1]+="$(awk -v ns="$((end - start))" 'BEGIN { printf "%.4f", ns / 1e9 }') "
    if [[ "$1" != export && "$1" != cat ]]; then
        read -r kb user system <"$work/rss"
        memory[$1]+="$kb "
        cpu[$1]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') "
    fi
}
median() {
    tr ' ' '\n' <<<"$1" | awk NF | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ---------------------------------------------------------------- warm-up

# Fills the page cache, creates the installation's UserData, and checks that
# the search reports every expected line: the demo's runs once per lab, 239
# lines from large.mdb and 40 from medium.mdb.
report_lines() {
    "$cli" --program-dir "$install" --dir "$1" --recurse $(workers 1) 2>/dev/null |
        grep -c $'^[0-9].*\t' || true
}
demo_lines=$(report_lines "$corpus/lab-1/UserData")
lines=$(report_lines "$corpus")
expected=$((labs * (demo_lines + batches * (239 + 40))))
if [ "$lines" -ne "$expected" ] || [ "$demo_lines" -eq 0 ]; then
    echo "bench: the search reported $lines lines, expected $expected" >&2
    exit 1
fi
run_cat
# Peak memory in the other formats, once each; these runs warm the trees too.
declare -A format_memory
for tree in small big; do
    for format in csv json; do
        varnex_run "${tree_dir[$tree]}" --format "$format"
        read -r kb _ <"$work/rss"
        format_memory[$tree.$format]=$kb
    done
done

# ---------------------------------------------------------------- rounds

# A job that takes longer than BENCH_LONG seconds (default 60) is measured
# once: its noise is small against its length, and repeating it would take
# the run well past a quarter of an hour.
long="${BENCH_LONG:-60}"
declare -A once
started=$(date +%s)
load_start=$(cut -d' ' -f1 /proc/loadavg)
for ((r = 1; r <= rounds; r++)); do
    for j in "${jobs[@]}"; do
        if [ "$j" = varnex2 ] && [ "$has_jobs" = 0 ]; then continue; fi
        if [ -n "${once[$j]:-}" ]; then continue; fi
        measure "$j"
        if awk -v t="${times[$j]}" -v long="$long" 'BEGIN { exit !(t + 0 > long) }'; then
            once[$j]=1
        fi
    done
done
elapsed=$(($(date +%s) - started))
load_end=$(cut -d' ' -f1 /proc/loadavg)

declare -A med rss cpus
for j in "${jobs[@]}"; do
    med[$j]=$(median "${times[$j]:-}")
    rss[$j]=$(median "${memory[$j]:-}")
    cpus[$j]=$(median "${cpu[$j]:-}")
done

# ---------------------------------------------------------------- table

awk -v files="${#files[@]}" -v bytes="$bytes" -v labs="$labs" -v big_copies="$((labs * batches))" \
    -v lines="$lines" -v fails="$export_failures" -v rounds="$rounds" -v elapsed="$elapsed" \
    -v load_start="$load_start" -v load_end="$load_end" -v cores="$(nproc)" \
    -v jobs_known="$has_jobs" -v nsources="${#sources[@]}" -v once="${!once[*]}" \
    -v n_small="$small" -v n_big="$big" -v n_huge="$huge" -v spread_dirs="$spread_dirs" \
    -v v1="${med[varnex1]}" -v v2="${med[varnex2]}" -v e="${med[export]}" -v c="${med[cat]}" \
    -v ts="${med[small]}" -v tb="${med[big]}" -v th="${med[huge]}" -v tsp="${med[spread]}" \
    -v m1="${rss[varnex1]}" -v m2="${rss[varnex2]}" -v msm="${rss[small]}" -v mbg="${rss[big]}" \
    -v mh="${rss[huge]}" -v msp="${rss[spread]}" \
    -v c1="${cpus[varnex1]}" -v c2="${cpus[varnex2]}" -v csm="${cpus[small]}" -v cbg="${cpus[big]}" \
    -v ch="${cpus[huge]}" -v csp="${cpus[spread]}" \
    -v scsv="${format_memory[small.csv]}" -v sjson="${format_memory[small.json]}" \
    -v bcsv="${format_memory[big.csv]}" -v bjson="${format_memory[big.json]}" '
function sec(x) { return x == "n/a" ? sprintf("%9s", "n/a") : sprintf("%9.3f", x) }
function mb(kb) { return kb == "n/a" || kb == "" ? sprintf("%8s", "n/a") : sprintf("%8.1f", kb / 1024) }
function ratio(a, b) { return (a == "n/a" || b == "n/a" || b + 0 == 0) ? "n/a" : sprintf("%.2f", a / b) }
function row(what, s, kb, job, cpu) {
    printf "  %-46s %s %s %s%s\n", what, s == "n/a" ? sprintf("%11s", "n/a") : sec(s) " s",
           cpu == "n/a" || cpu == "" ? sprintf("%11s", "") : sec(cpu) " s",
           kb == "n/a" || kb == "" ? sprintf("%11s", "") : mb(kb) " MB", job in single ? "  (1 round)" : ""
}
function target(what, value, goal) { printf "  %-50s %8s   %s\n", what, value, goal }
BEGIN {
    split(once, names, " ")
    for (i in names) single[names[i]] = 1
    printf "Corpus: %d files, %.1f MB (%d x the demo UserData, %d x large.mdb + medium.mdb), %d report lines\n",
           files, bytes / 1e6, labs, big_copies, lines
    printf "Trees: hard links to %d demo databases; %d and %d in one directory, %d in one and in %d directories\n",
           nsources, n_small, n_big, n_huge, spread_dirs
    printf "Median of %d rounds (%d s), warm page cache, whole processes, report to /dev/null\n", rounds, elapsed
    printf "%d cores; load average %s at the start of the rounds, %s at the end\n\n", cores, load_start, load_end
    printf "  %-46s %11s %11s %11s\n", "", "time", "CPU", "max RSS"
    row("varnex-cli, 1 worker, corpus", v1, m1, "varnex1", c1)
    row("varnex-cli, 2 workers, corpus", jobs_known ? v2 : "n/a", jobs_known ? m2 : "n/a", "varnex2", jobs_known ? c2 : "n/a")
    row("mdb-export of 4 tables of every file, corpus", e, "n/a", "export")
    row("cat of every file, corpus", c, "n/a", "cat")
    row(sprintf("varnex-cli, %d in one directory", n_small), ts, msm, "small", csm)
    row(sprintf("varnex-cli, %d in one directory", n_big), tb, mbg, "big", cbg)
    row(sprintf("varnex-cli, %d in one directory", n_huge), th, mh, "huge", ch)
    row(sprintf("varnex-cli, %d in %d directories", n_huge, spread_dirs), tsp, msp, "spread", csp)
    if (fails) printf "  (mdb-export refused %d of %d table exports: files without these tables)\n", fails, files * 4
    printf "\n  Time per database: %.2f ms at %d, %.2f ms at %d, %.2f ms at %d (one directory), %.2f ms at %d in %d directories\n",
           1000 * ts / n_small, n_small, 1000 * tb / n_big, n_big, 1000 * th / n_huge, n_huge,
           1000 * tsp / n_huge, n_huge, spread_dirs
    printf "  Peak memory (MB)   %8s %8s %8s\n", "report", "csv", "json"
    printf "  %6d databases   %s %s %s\n", n_small, mb(msm), mb(scsv), mb(sjson)
    printf "  %6d databases   %s %s %s\n\n", n_big, mb(mbg), mb(bcsv), mb(bjson)

    best = jobs_known ? v2 : "n/a"
    printf "  %-50s %8s   %s\n", "Ratio", "measured", "target"
    target("speed-up, 2 workers over 1 (corpus)", ratio(v1, best), ">= 1.7")
    target("time, 2 workers / cat (corpus)", ratio(best, c), "<= 1.0")
    target("time, 1 worker / cat (corpus)", ratio(v1, c), "")
    target("speed-up over mdb-export, 1 worker (corpus)", ratio(e, v1), ">= 30")
    target("speed-up over mdb-export, 2 workers (corpus)", ratio(e, best), ">= 30")
    target(sprintf("time, %d in one directory / in %d", n_huge, spread_dirs), ratio(th, tsp), "<= 1.2")
    target(sprintf("peak memory %d / %d, report", n_big, n_small), ratio(mbg, msm), "<= 1.2")
    target(sprintf("peak memory %d / %d, csv", n_big, n_small), ratio(bcsv, scsv), "<= 1.2")
    target(sprintf("peak memory %d / %d, json", n_big, n_small), ratio(bjson, sjson), "<= 1.2")
    target(sprintf("time per database %d / %d", n_big, n_small), ratio(tb / n_big, ts / n_small), "1.0")
}'
