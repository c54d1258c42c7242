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
# knows --jobs; "n/a" otherwise), the survey (--survey) with 1 and 2
# workers, mdb-export of the four tables the search reads (Sample, Line,
# Element, Count) of every file, cat of every file.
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
cli="$build/bin/varnex-cli"
has_jobs=0
# The whole help first: grep -q would close the pipe early, and under
# pipefail the search's write error would read as "no --jobs".
help_text="$("$cli" --help 2>&1 || true)"
if grep -qE '(^|[[:space:]])--jobs([[:space:]=]|$)' <<<"$help_text"; then has_jobs=1; fi
# The timed rounds read every database: with the index on, every round after
# the first would read nothing. The index has its own figures (below).
has_index=0
if grep -qE '(^|[[:space:]])--no-index([[:space:]=]|$)' <<<"$help_text"; then has_index=1; fi
no_index() { if [ "$has_index" = 1 ]; then echo "--no-index"; fi; }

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
# resident memory (kB, the largest of its processes) goes to $work/rss. A
# failed search ends the benchmark.
varnex_run() {
    local dir="$1"
    shift
    /usr/bin/time -f '%M' -o "$work/rss" \
        "$cli" --program-dir "$install" --dir "$dir" --recurse $(no_index) "$@" >/dev/null 2>"$work/stderr" || {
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
# Two 1-worker searches of the corpus at the same time: what the machine's
# two cores give together against one. Virtual cores that share a physical
# one give far less than twice, and that bounds any speed-up of 2 workers.
run_pair() {
    local other
    "$cli" --program-dir "$install" --dir "$corpus" --recurse $(workers 1) $(no_index) >/dev/null 2>&1 &
    other=$!
    "$cli" --program-dir "$install" --dir "$corpus" --recurse $(workers 1) $(no_index) >/dev/null 2>&1 &&
        wait "$other" || {
        echo "bench: a search of the pair failed" >&2
        exit 1
    }
}

# The jobs of one round: name, then the command. Names starting "varnex"
# record their peak memory too.
jobs=(varnex1 varnex2 survey1 survey2 pair export cat small big huge spread)
job() {
    case "$1" in
    varnex1) varnex_run "$corpus" $(workers 1) ;;
    varnex2) varnex_run "$corpus" --jobs 2 ;;
    survey1) varnex_run "$corpus" --survey $(workers 1) ;;
    survey2) varnex_run "$corpus" --survey --jobs 2 ;;
    export) run_mdb_export ;;
    cat) run_cat ;;
    pair) run_pair ;;
    *) varnex_run "${tree_dir[$1]}" ;;
    esac
}

# Writes to $work/cpu the CPU seconds (user + system) used so far by this
# shell's finished children. It must run in this shell, not in a command
# substitution or pipeline: there `times` would see a subshell's children.
children_cpu() {
    times >"$work/times"
    awk 'NR == 2 {
        split($0, f, /[ms ]+/)
        print f[1] * 60 + f[2] + f[3] * 60 + f[4]
    }' "$work/times" >"$work/cpu"
}

declare -A times memory cpu
# Runs job $1 once and records its wall and CPU seconds (and peak memory).
# The CPU seconds are steadier than the wall time on a shared machine.
measure() {
    local start end cpu_before
    children_cpu
    cpu_before=$(cat "$work/cpu")
    start=${EPOCHREALTIME/,/.}
    job "$1"
    end=${EPOCHREALTIME/,/.}
    times[$1]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') "
    children_cpu
    cpu[$1]+="$(awk -v a="$cpu_before" -v b="$(cat "$work/cpu")" 'BEGIN { printf "%.3f", b - a }') "
    if [[ "$1" != export && "$1" != cat && "$1" != pair ]]; then
        read -r kb <"$work/rss"
        memory[$1]+="$kb "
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
    "$cli" --program-dir "$install" --dir "$1" --recurse $(workers 1) $(no_index) 2>/dev/null |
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
        read -r kb <"$work/rss"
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
        if [[ "$j" = varnex2 || "$j" = survey* ]] && [ "$has_jobs" = 0 ]; then continue; fi
        if [ -n "${once[$j]:-}" ]; then continue; fi
        measure "$j"
        if awk -v t="${times[$j]}" -v long="$long" 'BEGIN { exit !(t + 0 > long) }'; then
            once[$j]=1
        fi
    done
done
elapsed=$(($(date +%s) - started))
load_end=$(cut -d' ' -f1 /proc/loadavg)

# ---------------------------------------------------------------- table

# One line per job for the table: name, wall s, CPU s, peak kB, rounds.
for j in "${jobs[@]}"; do
    rounds_done=$(tr ' ' '\n' <<<"${times[$j]:-}" | awk NF | wc -l)
    echo "$j $(median "${times[$j]:-}") $(median "${cpu[$j]:-}") $(median "${memory[$j]:-}") $rounds_done"
done >"$work/medians"

awk -v files="${#files[@]}" -v bytes="$bytes" -v labs="$labs" -v big_copies="$((labs * batches))" \
    -v lines="$lines" -v fails="$export_failures" -v rounds="$rounds" -v elapsed="$elapsed" \
    -v load_start="$load_start" -v load_end="$load_end" -v cores="$(nproc)" \
    -v jobs_known="$has_jobs" -v nsources="${#sources[@]}" \
    -v n_small="$small" -v n_big="$big" -v n_huge="$huge" -v spread_dirs="$spread_dirs" \
    -v scsv="${format_memory[small.csv]}" -v sjson="${format_memory[small.json]}" \
    -v bcsv="${format_memory[big.csv]}" -v bjson="${format_memory[big.json]}" '
{ wall[$1] = $2; cpu[$1] = $3; kb[$1] = $4; done[$1] = $5 }
function known(x) { return x != "" && x != "n/a" }
function sec(x) { return known(x) ? sprintf("%9.3f s", x) : sprintf("%11s", "n/a") }
function mb(k) { return known(k) ? sprintf("%8.1f", k / 1024) : sprintf("%8s", "n/a") }
function ratio(a, b) { return known(a) && known(b) && b + 0 != 0 ? sprintf("%.2f", a / b) : "n/a" }
function row(what, j) {
    printf "  %-44s %s %s %s%s\n", what, sec(wall[j]), known(cpu[j]) ? sec(cpu[j]) : sprintf("%11s", ""),
           known(kb[j]) ? mb(kb[j]) " MB" : sprintf("%11s", ""),
           (done[j] == 1 && rounds > 1) ? "  (1 round)" : ""
}
function target(what, by_wall, by_cpu, goal) { printf "  %-50s %8s %8s   %s\n", what, by_wall, by_cpu, goal }
function per_db(j, n) { return known(wall[j]) ? wall[j] / n : "n/a" }
function per_db_cpu(j, n) { return known(cpu[j]) ? cpu[j] / n : "n/a" }
END {
    printf "Corpus: %d files, %.1f MB (%d x the demo UserData, %d x large.mdb + medium.mdb), %d report lines\n",
           files, bytes / 1e6, labs, big_copies, lines
    printf "Trees: hard links to %d demo databases; %d and %d in one directory, %d in one and in %d directories\n",
           nsources, n_small, n_big, n_huge, spread_dirs
    printf "Median of %d rounds (%d s), warm page cache, whole processes, report to /dev/null\n", rounds, elapsed
    printf "%d cores; load average %s at the start of the rounds, %s at the end\n\n", cores, load_start, load_end
    printf "  %-44s %11s %11s %11s\n", "", "time", "CPU", "max RSS"
    row("varnex-cli, 1 worker, corpus", "varnex1")
    if (jobs_known) row("varnex-cli, 2 workers, corpus", "varnex2")
    else printf "  %-44s %11s\n", "varnex-cli, 2 workers, corpus", "n/a"
    if (jobs_known) {
        row("varnex-cli --survey, 1 worker, corpus", "survey1")
        row("varnex-cli --survey, 2 workers, corpus", "survey2")
    }
    row("two 1-worker searches at once, corpus", "pair")
    row("mdb-export of 4 tables of every file, corpus", "export")
    row("cat of every file, corpus", "cat")
    row(sprintf("varnex-cli, %d in one directory", n_small), "small")
    row(sprintf("varnex-cli, %d in one directory", n_big), "big")
    row(sprintf("varnex-cli, %d in one directory", n_huge), "huge")
    row(sprintf("varnex-cli, %d in %d directories", n_huge, spread_dirs), "spread")
    if (fails) printf "  (mdb-export refused %d of %d table exports: files without these tables)\n", fails, files * 4
    printf "\n  Time per database (ms)   %8s %8s\n", "time", "CPU"
    printf "  %6d in one directory   %8.2f %8.2f\n", n_small, 1000 * per_db("small", n_small), 1000 * per_db_cpu("small", n_small)
    printf "  %6d in one directory   %8.2f %8.2f\n", n_big, 1000 * per_db("big", n_big), 1000 * per_db_cpu("big", n_big)
    printf "  %6d in one directory   %8.2f %8.2f\n", n_huge, 1000 * per_db("huge", n_huge), 1000 * per_db_cpu("huge", n_huge)
    printf "  %6d in %3d directories %8.2f %8.2f\n", n_huge, spread_dirs, 1000 * per_db("spread", n_huge), 1000 * per_db_cpu("spread", n_huge)
    printf "\n  Peak memory (MB)   %8s %8s %8s\n", "report", "csv", "json"
    printf "  %6d databases   %s %s %s\n", n_small, mb(kb["small"]), mb(scsv), mb(sjson)
    printf "  %6d databases   %s %s %s\n\n", n_big, mb(kb["big"]), mb(bcsv), mb(bjson)

    two = jobs_known ? "varnex2" : "none"
    printf "  %-50s %8s %8s   %s\n", "Ratio", "by time", "by CPU", "target"
    target("speed-up, 2 workers over 1 (corpus)", ratio(wall["varnex1"], wall[two]), "", ">= 1.7")
    capacity = known(wall["pair"]) && wall["pair"] + 0 != 0 ? 2 * wall["varnex1"] / wall["pair"] : "n/a"
    target("the cores together over one: 2 x 1 worker / two at once", known(capacity) ? sprintf("%.2f", capacity) : "n/a", "", "(the machine)")
    speedup = ratio(wall["varnex1"], wall[two])
    target("2-worker speed-up / what the cores allow", known(capacity) && known(speedup) ? sprintf("%.2f", speedup / capacity) : "n/a", "", "1.0 at best")
    target("survey / one search, 1 worker (corpus)", ratio(wall["survey1"], wall["varnex1"]),
           ratio(cpu["survey1"], cpu["varnex1"]), "<= 1.3")
    target("survey / one search, 2 workers (corpus)", ratio(wall["survey2"], wall["varnex2"]),
           ratio(cpu["survey2"], cpu["varnex2"]), "<= 1.3")
    target("2 workers / cat (corpus)", ratio(wall[two], wall["cat"]), "", "<= 1.0")
    target("1 worker / cat (corpus)", ratio(wall["varnex1"], wall["cat"]), ratio(cpu["varnex1"], cpu["cat"]), "")
    target("speed-up over mdb-export, 1 worker (corpus)", ratio(wall["export"], wall["varnex1"]),
           ratio(cpu["export"], cpu["varnex1"]), ">= 30")
    target("speed-up over mdb-export, 2 workers (corpus)", ratio(wall["export"], wall[two]), "", ">= 30")
    target(sprintf("%d in one directory / in %d", n_huge, spread_dirs), ratio(wall["huge"], wall["spread"]),
           ratio(cpu["huge"], cpu["spread"]), "<= 1.2")
    target(sprintf("peak memory %d / %d, report", n_big, n_small), ratio(kb["big"], kb["small"]), "", "<= 1.2")
    target(sprintf("peak memory %d / %d, csv", n_big, n_small), ratio(bcsv, scsv), "", "<= 1.2")
    target(sprintf("peak memory %d / %d, json", n_big, n_small), ratio(bjson, sjson), "", "<= 1.2")
    target(sprintf("time per database %d / %d", n_big, n_small), ratio(per_db("big", n_big), per_db("small", n_small)),
           ratio(per_db_cpu("big", n_big), per_db_cpu("small", n_small)), "1.0")
}' "$work/medians"

# ---------------------------------------------------------------- the index

# One run each, on the 20,000 databases in 200 directories, with the default
# workers: the search with an empty index against one without the index,
# then again with the index full, then after 20 databases were added; the
# survey with an empty index and again; and what the index holds.
if [ "$has_index" = 1 ]; then
    index="$work/index.sqlite"
    spread="${tree_dir[spread]}"
    # timed NAME OPTIONS...: one run over the tree; its wall seconds into NAME.
    timed() {
        local start end name="$1"
        shift
        start=${EPOCHREALTIME/,/.}
        "$cli" --program-dir "$install" --dir "$spread" --recurse "$@" >/dev/null 2>"$work/stderr" || {
            echo "bench: varnex-cli failed on $spread $*:" >&2
            cat "$work/stderr" >&2
            exit 1
        }
        end=${EPOCHREALTIME/,/.}
        printf -v "$name" '%s' "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')"
    }
    timed t_none --no-index
    timed t_first --index "$index"
    timed t_again --index "$index"
    info="$("$cli" --index-info --index "$index")"
    # Copies, not links: a new link to a file moves the change time of every
    # name it has, and the index would rightly read all those again.
    mkdir "$spread/added"
    for ((i = 0; i < 20; i++)); do
        cp "${sources[$((i % ${#sources[@]}))]}" "$spread/added/new-$i.mdb"
    done
    timed t_added --index "$index"
    timed t_survey_first --survey --index "$work/survey.sqlite"
    timed t_survey_again --survey --index "$work/survey.sqlite"
    awk -v n="$huge" -v dirs="$spread_dirs" -v none="$t_none" -v first="$t_first" -v again="$t_again" \
        -v added="$t_added" -v sfirst="$t_survey_first" -v sagain="$t_survey_again" '
    /^databases:/ { databases = $2 }
    /^rows:/ { rows = $2 }
    /^size:/ { bytes = $2 }
    function line(what, s) { printf "  %-58s %9.3f s\n", what, s }
    function target(what, a, b, goal) { printf "  %-58s %9.3f   %s\n", what, a / b, goal }
    END {
        printf "\nThe index, %d databases in %d directories, one run each\n\n", n, dirs
        line("search without the index (--no-index)", none)
        line("first search, empty index", first)
        line("the same search again, nothing changed", again)
        line("again after 20 databases were added", added)
        line("first survey, empty index", sfirst)
        line("the same survey again", sagain)
        printf "\n  index: %d databases, %d rows, %.1f MB: %.0f bytes per database, %.1f per row\n\n",
               databases, rows, bytes / 1e6, bytes / databases, rows ? bytes / rows : 0
        printf "  %-58s %9s   %s\n", "Ratio", "by time", "target"
        target("repeated search / first", again, first, "<= 0.1")
        target("first search with an empty index / --no-index", first, none, "<= 1.15")
        target("search after 20 added / first", added, first, "<= 0.15")
        target("repeated survey / first", sagain, sfirst, "<= 0.1")
    }' <<<"$info"
fi
