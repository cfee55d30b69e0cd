#!/usr/bin/env bash
# Sets up this machine, builds, and starts the program on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
VEXA_BUILD_TYPE=${VEXA_BUILD_TYPE:-RelWithDebInfo} VEXA_BUILD_DIR=${VEXA_BUILD_DIR:-build-run} \
  bash tools/build.sh -DVEXA_TESTS=OFF
exec "${VEXA_BUILD_DIR:-build-run}/main/vexa_start" "$@"
