#!/usr/bin/env bash
# Builds with the benchmarks (release mode) into build-bench/ (or $VEXA_BUILD_DIR), starts a
# private MariaDB server as tools/test.sh does, and runs every Google Benchmark executable
# (tests/**/*_benchmark.cpp, targets bench_*). Extra arguments go to each of them, for example
# --benchmark_filter=Jet or --benchmark_format=json.
set -euo pipefail
cd "$(dirname "$0")/.."
export VEXA_BUILD_DIR=${VEXA_BUILD_DIR:-build-bench}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
VEXA_BUILD_TYPE=${VEXA_BUILD_TYPE:-Release} bash tools/build.sh -DVEXA_BENCHMARKS=ON

source tools/mariadb-test.sh
mariadb_test_start
trap mariadb_test_stop EXIT

mapfile -t benchmarks < <(find "$VEXA_BUILD_DIR/tests" -type f -name 'bench_*' -perm -u+x | sort)
for b in "${benchmarks[@]}"; do
  echo "== ${b#"$VEXA_BUILD_DIR"/}"
  QT_QPA_PLATFORM=offscreen "$b" "$@"
done
