#!/usr/bin/env bash
# Without a display the program fails at once and touches no GPIO file.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio

status=0
env -u DISPLAY timeout 20 "$KVT517" >"$WORK/program.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "exit status 0 without a display"
[ "$status" -ne 124 ] || fail "the program hung without a display"
grep -qi display "$WORK/program.log" || fail "no word about the display"
if grep -E '^(open|write|read)' "$(operations)"; then fail "GPIO files touched"; fi
log ok
