#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang, ASan, UBSan) into build-fuzz/ (or
# $VEXA_FUZZ_BUILD_DIR) and runs each for the given seconds (default 60), as many at once as
# there are cores, on a copy of its seed corpus in tests/fuzz/corpus/<name>/ (the repository is
# never written). Fails on any finding; the input that shows it is kept in
# build-fuzz/findings/<name>/, and `build-fuzz/tests/fuzz/fuzz_<name> <file>` runs it again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${VEXA_FUZZ_BUILD_DIR:-build-fuzz}
parallel=$(nproc)

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Debug keeps Qt's assertions (index checks) on; the fuzz build adds -O1 for speed.
# A unity build like the main one: the same libraries, in far fewer compiles.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXA_FUZZ=ON \
  -DCMAKE_UNITY_BUILD="${VEXA_UNITY:-ON}" >/dev/null
cmake --build "$build" --parallel "$parallel"

# The program runs on German workstations: dates are read in their time zone, DST gaps included.
export TZ=${TZ:-Europe/Berlin}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
rm -rf "$findings"

names=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  names+=("$name")
  mkdir -p "$work/$name" "$findings/$name"
  if [[ -d tests/fuzz/corpus/$name ]]; then
    cp -r tests/fuzz/corpus/"$name"/. "$work/$name/"
  fi
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/$name/")
  if [[ -f tests/fuzz/$name.dict ]]; then
    options+=(-dict=tests/fuzz/"$name".dict)
  fi
  while (($(jobs -rp | wc -l) >= parallel)); do
    wait -n || true
  done
  echo "Fuzzing $name for $seconds s"
  (
    rc=0
    "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$work/$name" >"$work/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$work/$name.rc"
  ) &
done
wait

failed=0
for name in "${names[@]}"; do
  rc=$(cat "$work/$name.rc")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -n 1)
  if [[ "$rc" == 0 ]]; then
    echo "fuzz $name: ${runs:-?} executions, no finding"
  else
    failed=1
    echo "fuzz $name: FINDING (exit $rc) after ${runs:-?} executions; input in $findings/$name/"
    tail -n 80 "$work/$name.log" | sed "s/^/  $name| /"
  fi
done
exit "$failed"
