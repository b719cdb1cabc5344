#!/usr/bin/env bash
# No window manager and so no focus: no claim, polls that find no line, and a close
# request that still releases (refused, as nothing is exported) and ends with status 0.
# Arguments on the command line change nothing the program does.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --level 1

start_display bare
start_program --name other --class Other -x unknown-argument
wait_until "the main window" 15 "$XPROBE" wait "$TITLE" 0.1
read -r x y width height < <("$XPROBE" geometry "$TITLE")
[ "$x $y $width $height" = "10 10 414 683" ] || fail "window at $x $y, $width x $height"
wait_until "polls that find no value file" 10 sh -c \
  "awk -F'\t' '\$3 == \"lookup\" && \$4 == \"/gpio18\" && \$7 == \"ENOENT\"' '$GPIO_SIM_JOURNAL' | grep -q ."
label_is default || fail "label shows $(label_colour)"
grep -q '^write /export' "$(operations)" && fail "a claim without the focus"
"$XPROBE" close "$TITLE"
expect_exit 0 10
has_operation "write /unexport 18 -1 EINVAL" || fail "no release attempt"
log ok
