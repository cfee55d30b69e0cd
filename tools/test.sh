#!/usr/bin/env bash
# Sets up this machine, builds, starts a private MariaDB server and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
build=${VEXA_BUILD_DIR:-build}

source tools/mariadb-test.sh
mariadb_test_start
# After a failure the server's log stays in the build folder (a crashed server says why there).
trap 'rc=$?; if ((rc != 0)); then mariadb_test_protokolle_sichern "$build/mariadb-protokolle"; fi; mariadb_test_stop' EXIT

ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
