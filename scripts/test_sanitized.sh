#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $BUILD_DIR) and runs the unit, simulated-tree and end-to-end tests on
# a private X server. Any report fails the run, also one from a process whose exit status
# no test reads (the simulator's daemon): every report goes to a file, and files left over
# are printed and fail. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-sanitize}

"$root/scripts/install_deps.sh"
SANITIZE=ON "$root/scripts/build.sh"

reports=$(mktemp -d /tmp/kvt517-sanitizer.XXXXXX)
chmod 1777 "$reports"
source "$root/scripts/private_display.sh"
start_private_display
trap 'stop_private_display; rm -rf "$reports"' EXIT

export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan"

cd "$BUILD_DIR"
status=0
ctest --output-on-failure --timeout 600 -L 'unit|gpio_sim|e2e' "$@" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "--- $report" >&2
    cat "$report" >&2
  done
  echo "sanitizer reports: $(ls "$reports" | wc -l)" >&2
  status=1
fi
exit $status
