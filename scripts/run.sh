#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" --target KVT517

exec "$build/KVT517" "$@"
