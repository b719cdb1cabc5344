#!/usr/bin/env bash
# The export file cannot be opened: no line, no level, the window still works and closes.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --export-open-errno EACCES --level 1

start_display wm
start_program
wait_until "the refused export" 15 has_operation "open /export O_WRONLY -1 EACCES"
acknowledge_message
opens_before=$(grep -c '^open /gpio18/direction' "$(operations)" || true)
[ "$opens_before" -eq 0 ] || fail "the direction file exists without an export"
wait_until "the message to be gone" 5 label_is default
"$XPROBE" close "$TITLE"
expect_exit 0 10
[ "$(sim exported? 18)" = no ] || fail "GPIO 18 exported"
log ok
