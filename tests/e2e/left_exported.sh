#!/usr/bin/env bash
# A line left exported by an earlier run: the export write is refused, the rest works.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --preexport 18 --level 0

start_display wm
start_program
wait_until "the export write" 15 has_operation "write /export 18 -1 EBUSY"
acknowledge_message
has_operation "write /gpio18/direction in 2 0" || fail "no direction write"
wait_until "Low in grey" 5 label_is grey
"$XPROBE" close "$TITLE"
expect_exit 0 10
has_operation "write /unexport 18 2 0" || fail "the line left exported is not released"
log ok
