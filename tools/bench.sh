#!/usr/bin/env bash
# Builds with the benchmarks (release mode) into build-bench/ (or $VEXA_BUILD_DIR), starts a
# private MariaDB server as tools/test.sh does, and runs every Google Benchmark executable
# (tests/**/*_benchmark.cpp, targets bench_*). Extra arguments go to each of them, for example
# --benchmark_filter=Jet. Each case runs $VEXA_BENCH_REPETITIONS times (default 5) unless it sets
# its own count; at the end one table lists every case with the median of its runs, then each
# program's seconds. The MariaDB cases are sized by wall time, as their work is mostly the
# server's. A case sized by time measures 0.5 s per repetition in the programs with goal cases
# and 0.1 s in the others (a --benchmark_min_time of your own counts for all); the cases that are
# no goal run on smaller generated shops or with fewer repetitions. Programs that need the same
# generated shop (the same sizes and seed) share it within a run: the first makes it, the next
# copy it (datengenerator::erzeugen_geteilt; the embedded file from $VEXA_BUILD_DIR/bench-laeden/,
# made new for every run, the MariaDB tables from a database of this run's server, as bulk loads
# on four connections at once). Each program tells on stderr how long each of its databases took
# to set up, and a shop made there the seconds of each step of its making. The generator writes a
# new shop's rows first and then lets the schema check fill the search tables from them at once,
# on both kinds, instead of their triggers row by row; the indexes that allow equal keys come
# after the rows, built from them sorted. A whole
# run on cores 0-7 with every other process held to cores 8-14 (load 15 to 26 on the machine)
# took 26 minutes for the programs (after the build), more than the 20 minutes it should fit:
# bench_artikelliste (6 minutes, most of it making the shared shop of 100 000 articles on both
# kinds), bench_artikelsuche (3.7) and bench_mehrprozess (2.4) take the most. --kurz took 4.3
# minutes at load 10 to 26.
#
# A million articles (VEXA_BENCH_ARTIKEL=1000000) need about 6 GB of disk beside the build: the
# embedded shop is a file of 2.7 GB (and its copy for the program that runs), the MariaDB one
# about 3 GB in the server's data (the kept shop and the running program's copy). At load 12 to
# 28 making the embedded shop took 8 minutes (rows 2.5, search tables 3.5, their indexes 2.5;
# 19 before the indexes came after the rows), each program's copy of it 15 s; the MariaDB shop
# 19 minutes (search tables 12, of which the words' 5.5 before their index of rows stayed while
# they are filled) and each program's copy of it 2 minutes (4 on a busy machine). A whole run at
# a million took 39 minutes on cores 8-14 of a busy machine (36 for the programs; the embedded
# shop made in 5.4 minutes, the MariaDB one in 7.8). VEXA_BENCH_VORRAT=<folder> keeps the
# shops made there for the next runs (the embedded files and the MariaDB server's data; delete
# the folder after a change of the generator or of the schema), so a first run makes them and
# the next ones only copy them:
#   VEXA_BENCH_VORRAT=~/vexa-laeden VEXA_BENCH_ARTIKEL=1000000 bash tools/bench.sh --kurz
# On kept shops, on cores held free, the goal programs at that size took 195 s
# (bench_artikelsuche), 212 s (bench_artikelliste with --benchmark_min_time=0.01, its window
# turned five times per kind; measured while each turn's unloading still waited some 6 s for the
# read of all rows the window started, which the close now stops), 135 s
# (bench_kasse) and 118 s (bench_kasse_buchung), most of it the MariaDB copies;
# bench_abschluss and bench_mehrprozess do not grow with the articles (24 s and 32 s), 12
# minutes in all. At 100 000 articles --kurz on kept shops took 5 minutes on cores held free.
#
#   bash tools/bench.sh --kurz    one repetition of each goal case (the year's Z closing, the
#                                 till's scan and bookings, the article search with and
#                                 without the row limit, the article window and the till's
#                                 article search until each has painted its first page with
#                                 the default settings ("Artikelliste/Fenster_ohne_Limit",
#                                 "Artikelsuche/Fenster_ohne_Limit"), codes and a compound word
#                                 typed key by key in both, each key until the grid has painted
#                                 ("Tippen_*", their slowest key in "max") and the many-tills
#                                 bookings; the windows keep their own five)
#                                 for a quick look; the other arguments still go to the
#                                 benchmarks.
#
# The shop of the generated data has $VEXA_BENCH_ARTIKEL articles (default 100 000); the cases
# then carry the size in their names ("Artikelsuche@1000000/EAN/MariaDB/vexa"), for example
#   VEXA_BENCH_ARTIKEL=1000000 bash tools/bench.sh --kurz
#
# The CSV files of the runs stay in $VEXA_BUILD_DIR/bench-ergebnisse/; when a benchmark fails,
# the MariaDB server's log is copied there as well (VEXA_MARIADB_ALLES_PROTOKOLLIEREN=1 adds
# the general log of every statement, see tools/mariadb-test.sh).
#
# Pairs: a case named <name>/raw is the reference (the bare engine, library or hand-written
# code doing the same work), and every case <name>/<other> beside it (as a rule <name>/vexa,
# our code) gets the ratios <other> / raw in the table ("x raw" of the wall times, "x raw CPU"
# of this process's CPU times): 1.00 is as fast as the reference, 3.00 three times as slow.
# A second reference keeps a name of its own beside raw and is measured against it: the article
# searches' raw runs the program's plan through its search tables in bare SQL, and
# <name>/raw_scan the same page by a scan of the searched column; the year's Z closing has
# <name>/raw_marks, only its two markings in bare SQL: what any form of it must write.
# A case that measures its single steps reports their 99th percentile in a counter "p99_ms"; the
# table shows it (the median over the runs) in the column "p99". A case of many steps (each
# key of a typed text) reports its slowest in a counter "max_ms", shown in the column "max". A
# case that counts the statements it sends to the MariaDB server per iteration reports them in a
# counter "Rundreisen", shown in the column of that name. The cases of the article window and
# of the till's article search report in "Anzahl_ms" how long from its opening (a typed text:
# from its last key) its count label took to show the whole list's count (column "Anzahl"), and
# the opening cases in "MB" the growth of the program's peak resident memory until it had
# gone to the list's end (column "MB"; /proc/self/status VmHWM after a reset of the peak), and
# in "MB_anonym" that of its anonymous memory alone (column "anonym"; RssAnon, without the
# pages of the embedded database's file that its engine maps).
# Name new benchmarks that measure us against something that way, e.g.
# "Artikel_nach_Nummer/Jet/raw" and "Artikel_nach_Nummer/Jet/vexa".
set -euo pipefail
cd "$(dirname "$0")/.."
export VEXA_BUILD_DIR=${VEXA_BUILD_DIR:-build-bench}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
VEXA_BUILD_TYPE=${VEXA_BUILD_TYPE:-Release} bash tools/build.sh -DVEXA_BENCHMARKS=ON

# The goal cases of --kurz.
ziele='^(Abschluss/ZBON_Jahr|Kasse[^/]*/(Buchung20|Scan)|Artikelsuche[^/]*/(Artikel_Nr|EAN|Artikel_Bezeichnung(_Wortteil|_1_Buchstabe|_2_Buchstaben)?|ALLE|Scanner_EAN)(_ohne_Limit)?/|Artikel(liste|suche)[^/]*/Fenster_ohne_Limit/|Artikel(liste|suche)[^/]*/Tippen_[^/]*/|(Kassen|Theken)buchung_)'
# The programs with goal cases; --kurz runs only these.
zielprogramme='/bench_(abschluss|kasse|kasse_buchung|artikelsuche|artikelliste|mehrprozess)$'
argumente=()
wiederholungen=${VEXA_BENCH_REPETITIONS:-5}
kurz=0
eigene_messzeit=0
for a in "$@"; do
  if [[ $a == --kurz ]]; then
    kurz=1
    wiederholungen=1
    argumente+=("--benchmark_filter=$ziele")
  else
    [[ $a == --benchmark_min_time=* ]] && eigene_messzeit=1
    argumente+=("$a")
  fi
done
# A case sized by time runs until it has measured 0.5 s per repetition (Google Benchmark's
# default); in the programs without goal cases a tenth of that is plenty and saves minutes.
# Their other cases in the goal programs set their own time.
nebenprogramm_argumente=()
((eigene_messzeit)) || nebenprogramm_argumente=(--benchmark_min_time=0.1)

source tools/mariadb-test.sh
# A generated shop one program made is copied from here by the next programs that need the same
# (datengenerator::erzeugen_geteilt); new for every run, so no shop of an older build is used.
# The MariaDB ones stay on this run's server. With VEXA_BENCH_VORRAT=<folder> both stay in that
# folder for the next runs (the server's data in <folder>/mariadb): delete it after a change of
# the generator or of the schema.
vorrat=${VEXA_BENCH_VORRAT:-}
if [[ -n $vorrat ]]; then
  mkdir -p "$vorrat/laeden" "$vorrat/mariadb"
  laeden=$(realpath "$vorrat/laeden")
  VEXA_MARIADB_DATEN=$(realpath "$vorrat/mariadb")
  export VEXA_MARIADB_DATEN
else
  laeden=$VEXA_BUILD_DIR/bench-laeden
  rm -rf "$laeden"
  mkdir -p "$laeden"
fi
# As a shop's server would run: the buffer pool holds the generated shop (see README.md).
VEXA_MARIADB_PUFFER=${VEXA_MARIADB_PUFFER:-512M} mariadb_test_start
ergebnisse=$VEXA_BUILD_DIR/bench-ergebnisse
rm -rf "$ergebnisse"
mkdir -p "$ergebnisse"
VEXA_BENCH_LAEDEN=$(realpath "$laeden")
export VEXA_BENCH_LAEDEN
if [[ -n $vorrat ]]; then
  trap 'mariadb_test_stop' EXIT
  # The databases of programs an earlier run lost (each drops its own at its end).
  for db in $(mariadb --no-defaults --socket="$MARIADB_TEST_DIR/mysqld.sock" -uroot -N -e \
    "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'vexa\\_b\\_%'"); do
    mariadb --no-defaults --socket="$MARIADB_TEST_DIR/mysqld.sock" -uroot -e "DROP DATABASE \`$db\`"
  done
else
  trap 'mariadb_test_stop; rm -rf "$laeden"' EXIT
fi

mapfile -t benchmarks < <(find "$VEXA_BUILD_DIR/tests" -type f -name 'bench_*' -perm -u+x | sort)
if ((kurz)); then
  # Only the programs with goal cases: the others would make their data for nothing.
  mapfile -t benchmarks < <(printf '%s\n' "${benchmarks[@]}" | grep -E "$zielprogramme")
fi
fehlgeschlagen=()
dauer=()
gesamt=$SECONDS
for b in "${benchmarks[@]}"; do
  echo "== ${b#"$VEXA_BUILD_DIR"/}"
  zusatz=()
  [[ $b =~ $zielprogramme ]] || zusatz=("${nebenprogramm_argumente[@]}")
  anfang=$SECONDS
  # One that fails does not stop the others; the script fails at the end.
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_repetitions="$wiederholungen" \
    --benchmark_out="$ergebnisse/$(basename "$b").csv" --benchmark_out_format=csv \
    "${zusatz[@]}" "${argumente[@]}" ||
    fehlgeschlagen+=("$(basename "$b")")
  # A case that gives up (SkipWithError) leaves the program's exit code 0: its CSV row says so.
  fehlerfaelle=$(awk -F, '
    /^name,iterations,/ { for (i = 1; i <= NF; i++) if ($i == "error_occurred") spalte = i; next }
    spalte && $spalte == "true" { name = $1; gsub(/"/, "", name); print name }' \
    "$ergebnisse/$(basename "$b").csv" 2>/dev/null | sort -u)
  if [[ -n $fehlerfaelle ]]; then
    echo "Abgebrochene Fälle in $(basename "$b"):" >&2
    sed 's/^/  /' <<<"$fehlerfaelle" >&2
    [[ " ${fehlgeschlagen[*]} " == *" $(basename "$b") "* ]] || fehlgeschlagen+=("$(basename "$b")")
  fi
  dauer+=("$(printf '%5d s  %s' $((SECONDS - anfang)) "$(basename "$b")")")
done

# The table: the median rows of every CSV file (after its header line "name,iterations,
# real_time,cpu_time,time_unit,..."), in the order they ran; a case of a single run shows that
# run. Wall time counts what a database server spends for us; CPU time (this process only) is
# the steadier figure on a busy machine.
echo
awk -F, '
  function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
  function zeit(t) { return t >= 1e9 ? sprintf("%.2f s", t / 1e9) : t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.1f us", t / 1e3) : sprintf("%.0f ns", t) }
  function quote(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "" }
  FNR == 1 { kopf = 0; p99spalte = 0; rundspalte = 0; maxspalte = 0; anzahlspalte = 0; mbspalte = 0; anonspalte = 0 }
  /^name,iterations,/ {
    kopf = 1
    for (i = 1; i <= NF; i++) {
      f = $i; gsub(/"/, "", f)
      if (f == "p99_ms") p99spalte = i
      if (f == "Rundreisen") rundspalte = i
      if (f == "max_ms") maxspalte = i
      if (f == "Anzahl_ms") anzahlspalte = i
      if (f == "MB") mbspalte = i
      if (f == "MB_anonym") anonspalte = i
    }
    next
  }
  !kopf { next }
  {
    name = $1; gsub(/"/, "", name)
    if (name ~ /_(mean|stddev|cv)$/) next
    median = sub(/_median$/, "", name)
    # A case with its own repetitions, iterations or time, or sized by wall time, carries that
    # in its name.
    gsub(/\/(repeats|iterations|min_time):[0-9.]+/, "", name)
    sub(/\/(real|manual)_time$/, "", name)
    if (!(name in wand)) { n++; namen[n] = name }
    # The first single run until the median comes.
    else if (!median) next
    wand[name] = ns($3, $5); cpu[name] = ns($4, $5)
    if (p99spalte && $p99spalte != "" && $p99spalte + 0 > 0) p99[name] = ns($p99spalte, "ms")
    if (rundspalte && $rundspalte != "") rund[name] = sprintf("%.0f", $rundspalte)
    if (maxspalte && $maxspalte != "" && $maxspalte + 0 > 0) hoechst[name] = ns($maxspalte, "ms")
    if (anzahlspalte && $anzahlspalte != "" && $anzahlspalte + 0 > 0) anzahl[name] = ns($anzahlspalte, "ms")
    if (mbspalte && $mbspalte != "" && $mbspalte + 0 > 0) mb[name] = sprintf("%.0f", $mbspalte)
    if (anonspalte && $anonspalte != "" && $anonspalte + 0 > 0) anon[name] = sprintf("%.0f", $anonspalte)
    if (length(name) > breite) breite = length(name)
  }
  END {
    if (n == 0) { print "Keine Ergebnisse."; exit }
    if (breite < 9) breite = 9
    printf "%-" breite "s  %10s  %10s  %10s  %10s  %10s  %10s  %10s  %10s  %6s  %6s\n", "Benchmark", "Median", "CPU", "x raw", "x raw CPU", "p99", "max", "Rundreisen", "Anzahl", "MB", "anonym"
    for (i = 1; i <= n; i++) {
      name = namen[i]; q = ""; qc = ""
      basis = name; sub(/\/[^\/]*$/, "/raw", basis)
      if (basis != name && (basis in wand)) { q = quote(wand[name], wand[basis]); qc = quote(cpu[name], cpu[basis]) }
      printf "%-" breite "s  %10s  %10s  %10s  %10s  %10s  %10s  %10s  %10s  %6s  %6s\n", name, zeit(wand[name]), zeit(cpu[name]), q, qc, (name in p99) ? zeit(p99[name]) : "", (name in hoechst) ? zeit(hoechst[name]) : "", (name in rund) ? rund[name] : "", (name in anzahl) ? zeit(anzahl[name]) : "", (name in mb) ? mb[name] : "", (name in anon) ? anon[name] : ""
    }
  }' "$ergebnisse"/*.csv
echo
echo "Laufzeit je Programm:"
printf '%s\n' "${dauer[@]}"
printf '%5d s  zusammen\n' $((SECONDS - gesamt))
if ((${#fehlgeschlagen[@]})); then
  mariadb_test_protokolle_sichern "$ergebnisse"
  echo "Fehlgeschlagen: ${fehlgeschlagen[*]} (Ergebnisse in $ergebnisse)" >&2
  exit 1
fi
