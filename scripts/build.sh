#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); arguments go to the build step
# (e.g. --target KVT517). BUILD_TYPE (default RelWithDebInfo), WARNINGS_AS_ERRORS and
# SANITIZE (ON or OFF, default OFF) choose the build; each run sets all three afresh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DKVT517_WARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" \
  -DKVT517_SANITIZE="${SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
