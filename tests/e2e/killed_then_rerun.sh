#!/usr/bin/env bash
# A termination signal ends the program without the release; the next run's export is
# refused and the line still works.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --level 1

start_display wm
start_program
wait_until "the export write" 15 has_operation "write /export 18 2 0"
acknowledge_message
wait_until "High in green" 5 label_is green
# The signal goes to the program itself, not to the timeout that runs it.
pkill -TERM -g "$PROGRAM_PID" -x "$(basename "$KVT517")"
expect_exit 143 10
[ "$(sim exported? 18)" = yes ] || fail "the killed program released the line"
grep -q '^write /unexport' "$(operations)" && fail "an unexport after the signal"

start_program
wait_until "the second export write" 15 has_operation "write /export 18 -1 EBUSY"
acknowledge_message
sim level 0 >/dev/null
wait_until "Low in grey" 5 label_is grey
"$XPROBE" close "$TITLE"
expect_exit 0 10
has_operation "write /unexport 18 2 0" || fail "no release"
log ok
