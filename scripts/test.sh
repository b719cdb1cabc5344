#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test on a private X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install_deps.sh"
"$root/scripts/build.sh"

# Tests draw real windows: on an X server of their own, never on the user's desktop.
source "$root/scripts/private_display.sh"
start_private_display
trap stop_private_display EXIT

cd "$build"
ctest --output-on-failure --timeout 600 "$@"
