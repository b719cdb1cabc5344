#!/usr/bin/env bash
# Started with standard input closed, the value file opens as descriptor 0 and is read.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --preexport 18 --level 0

start_display bare
setsid timeout 120 "$KVT517" <&- >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
wait_until "the main window" 15 "$XPROBE" wait "$TITLE" 0.1
wait_until "Low in grey" 5 label_is grey
"$XPROBE" close "$TITLE"
expect_exit 0 10
log ok
