#!/usr/bin/env bash
# Builds with the benchmarks (release mode) into build-bench/ (or $VEXA_BUILD_DIR), starts a
# private MariaDB server as tools/test.sh does, and runs every Google Benchmark executable
# (tests/**/*_benchmark.cpp, targets bench_*). Extra arguments go to each of them, for example
# --benchmark_filter=Jet. Each case runs $VEXA_BENCH_REPETITIONS times (default 5); at the end
# one table lists every case with the median of its runs.
#
# Pairs: a case named <name>/raw is the reference (the bare engine, library or hand-written
# code doing the same work), and every case <name>/<other> beside it (as a rule <name>/vexa,
# our code) gets the ratios <other> / raw in the table ("x raw" of the wall times, "x raw CPU"
# of this process's CPU times): 1.00 is as fast as the reference, 3.00 three times as slow.
# A case that measures its single steps reports their 99th percentile in a counter "p99_ms"; the
# table shows it (the median over the runs) in the column "p99".
# Name new benchmarks that measure us against something that way, e.g.
# "Artikel_nach_Nummer/Jet/raw" and "Artikel_nach_Nummer/Jet/vexa".
set -euo pipefail
cd "$(dirname "$0")/.."
export VEXA_BUILD_DIR=${VEXA_BUILD_DIR:-build-bench}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
VEXA_BUILD_TYPE=${VEXA_BUILD_TYPE:-Release} bash tools/build.sh -DVEXA_BENCHMARKS=ON

source tools/mariadb-test.sh
# As a shop's server would run: the buffer pool holds the generated shop (see README.md).
VEXA_MARIADB_PUFFER=${VEXA_MARIADB_PUFFER:-512M} mariadb_test_start
ergebnisse=$(mktemp -d)
trap 'mariadb_test_stop; rm -rf "$ergebnisse"' EXIT

mapfile -t benchmarks < <(find "$VEXA_BUILD_DIR/tests" -type f -name 'bench_*' -perm -u+x | sort)
fehlgeschlagen=()
for b in "${benchmarks[@]}"; do
  echo "== ${b#"$VEXA_BUILD_DIR"/}"
  # One that fails does not stop the others; the script fails at the end.
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_repetitions="${VEXA_BENCH_REPETITIONS:-5}" \
    --benchmark_out="$ergebnisse/$(basename "$b").csv" --benchmark_out_format=csv "$@" ||
    fehlgeschlagen+=("$(basename "$b")")
done

# The table: the median rows of every CSV file (after its header line "name,iterations,
# real_time,cpu_time,time_unit,..."), in the order they ran. Wall time counts what a database
# server spends for us; CPU time (this process only) is the steadier figure on a busy machine.
echo
awk -F, '
  function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
  function zeit(t) { return t >= 1e9 ? sprintf("%.2f s", t / 1e9) : t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.1f us", t / 1e3) : sprintf("%.0f ns", t) }
  function quote(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "" }
  FNR == 1 { kopf = 0; p99spalte = 0 }
  /^name,iterations,/ {
    kopf = 1
    for (i = 1; i <= NF; i++) { f = $i; gsub(/"/, "", f); if (f == "p99_ms") p99spalte = i }
    next
  }
  !kopf { next }
  {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    # A case with its own repetitions or iterations carries them in its name.
    gsub(/\/(repeats|iterations):[0-9]+/, "", name)
    n++; namen[n] = name; wand[name] = ns($3, $5); cpu[name] = ns($4, $5)
    if (p99spalte && $p99spalte != "") p99[name] = ns($p99spalte, "ms")
    if (length(name) > breite) breite = length(name)
  }
  END {
    if (n == 0) { print "Keine Ergebnisse (Mediane brauchen --benchmark_repetitions > 1)."; exit }
    if (breite < 9) breite = 9
    printf "%-" breite "s  %10s  %10s  %10s  %10s  %10s\n", "Benchmark", "Median", "CPU", "x raw", "x raw CPU", "p99"
    for (i = 1; i <= n; i++) {
      name = namen[i]; q = ""; qc = ""
      basis = name; sub(/\/[^\/]*$/, "/raw", basis)
      if (basis != name && (basis in wand)) { q = quote(wand[name], wand[basis]); qc = quote(cpu[name], cpu[basis]) }
      printf "%-" breite "s  %10s  %10s  %10s  %10s  %10s\n", name, zeit(wand[name]), zeit(cpu[name]), q, qc, (name in p99) ? zeit(p99[name]) : ""
    }
  }' "$ergebnisse"/*.csv
if ((${#fehlgeschlagen[@]})); then
  echo "Fehlgeschlagen: ${fehlgeschlagen[*]}" >&2
  exit 1
fi
