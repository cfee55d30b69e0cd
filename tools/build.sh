#!/usr/bin/env bash
# Configures and builds into build/ (or $VEXA_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEXA_BUILD_DIR:-build}
# A unity build everywhere, so a fresh machine builds exactly what CI built (VEXA_UNITY=OFF for
# one object per source file while working on a single file).
args=(-G Ninja -DCMAKE_BUILD_TYPE=${VEXA_BUILD_TYPE:-Debug} -DCMAKE_UNITY_BUILD=${VEXA_UNITY:-ON})
if [[ "${CI:-}" == "true" ]]; then
  # Clean clones: warnings as errors keep CI strict.
  args+=(-DVEXA_WERROR=ON)
fi
cmake -S . -B "$build" "${args[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "${VEXA_JOBS:-$(nproc)}"
