#!/usr/bin/env bash
# The device manager sets the line's permissions a moment after the export: the wait after
# the export write lets the direction write succeed.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --perm-window-ms 1500 --level 1

start_display wm
start_program
wait_until "the export write" 15 has_operation "write /export 18 2 0"
acknowledge_message
has_operation "write /gpio18/direction in 2 0" || fail "the direction write failed"
wait_until "High in green" 5 label_is green
"$XPROBE" close "$TITLE"
expect_exit 0 10
log ok
