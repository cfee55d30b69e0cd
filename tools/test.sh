#!/usr/bin/env bash
# Sets up this machine, builds, starts a private MariaDB server and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
build=${VEXA_BUILD_DIR:-build}

# The tests' temporary files (their databases, the server's data) on a RAM disk when there is one
# with room: no test needs them to outlast the run, and the disk's syncs were most of the time.
ram=""
if [[ -d /dev/shm && -w /dev/shm ]] && (($(df -Pk /dev/shm | awk 'NR == 2 { print $4 }') > 4194304)); then
  ram=$(mktemp -d /dev/shm/vexa-tests.XXXXXX)
  export TMPDIR=$ram VEXA_MARIADB_ORDNER=$ram
fi

source tools/mariadb-test.sh
mariadb_test_start
# After a failure the server's log stays in the build folder (a crashed server says why there).
trap 'rc=$?; if ((rc != 0)); then mariadb_test_protokolle_sichern "$build/mariadb-protokolle"; fi; mariadb_test_stop; if [[ -n "$ram" ]]; then rm -rf "$ram"; fi' EXIT

ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
