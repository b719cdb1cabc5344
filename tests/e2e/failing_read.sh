#!/usr/bin/env bash
# Reads of the value file fail: the label says the state is unknown instead of a level.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --level 1

start_display wm
start_program
wait_until "the export write" 15 has_operation "write /export 18 2 0"
acknowledge_message
wait_until "High in green" 5 label_is green
sim fault read EIO >/dev/null
wait_until "the unknown state" 5 label_is default
wait_until "failed reads" 5 has_operation "read /gpio18/value 1@0 -1 EIO"
sim fault clear >/dev/null
wait_until "High again" 5 label_is green
"$XPROBE" close "$TITLE"
expect_exit 0 10
log ok
