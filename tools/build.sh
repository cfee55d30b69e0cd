#!/usr/bin/env bash
# Configures and builds into build/ (or $VEXA_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEXA_BUILD_DIR:-build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=${VEXA_BUILD_TYPE:-Debug})
if [[ "${CI:-}" == "true" ]]; then
  # Clean clones: one unity build with warnings as errors keeps CI short and strict.
  args+=(-DVEXA_WERROR=ON -DCMAKE_UNITY_BUILD=ON)
fi
cmake -S . -B "$build" "${args[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
