#!/usr/bin/env bash
# A whole run as a user makes it: start, first focus, claim, message, live level, close.
source "$(dirname "$0")/lib.sh"
in_simulated_gpio --level 1

start_display wm
start_program
wait_until "the main window" 15 "$XPROBE" wait "$TITLE" 0.1

# What the window manager was asked for: the place, the client size, the two icons.
read -r x y width height < <("$XPROBE" geometry "$TITLE")
[ "$width x $height" = "414 x 683" ] || fail "client area $width x $height"
# With a frame, the window manager puts the frame's corner at 10, 10.
((x >= 10 && x <= 20 && y >= 10 && y <= 40)) || fail "window at $x, $y"
[ "$("$XPROBE" icons "$TITLE")" = "16x16 128x128" ] || fail "icons: $("$XPROBE" icons "$TITLE")"

# The first focus claims the line: export, two seconds, then the direction.
wait_until "the export write" 10 has_operation "write /export 18 2 0"
acknowledge_message
has_operation "write /gpio18/direction in 2 0" || fail "no direction write"
export_at=$(awk -F'\t' '$3 == "write" && $4 == "/export" { print $1; exit }' "$GPIO_SIM_JOURNAL")
direction_at=$(awk -F'\t' '$3 == "open" && $4 == "/gpio18/direction" { print $1; exit }' "$GPIO_SIM_JOURNAL")
waited_ms=$(((direction_at - export_at) / 1000000))
((waited_ms >= 2000)) || fail "only $waited_ms ms between the export and the direction"
((waited_ms < 3000)) || fail "$waited_ms ms between the export and the direction"

# The polls follow the input without any action of the user.
opens=$(value_opens)
wait_until "polls" 10 sh -c "[ \$(\"$GPIO_SIM_CTL\" \"$GPIO_SIM_CONTROL\" stats | sed -n 's/.*value_opens=\([0-9]*\).*/\1/p') -gt $((opens + 100)) ]"
wait_until "High in green" 5 label_is green
screenshot "$WORK/high.png"
for level in 0 1 0 1 0; do
  sim level "$level" >/dev/null
  want=$([ "$level" = 0 ] && echo grey || echo green)
  wait_until "label $want after level $level" 2 label_is "$want"
done
screenshot "$WORK/low.png"
[ -n "${E2E_SCREENSHOTS:-}" ] && cp "$WORK/high.png" "$WORK/low.png" "$E2E_SCREENSHOTS/"

# Closing the window releases the line and ends the program with status 0.
"$XPROBE" close "$TITLE"
expect_exit 0 10
has_operation "write /unexport 18 2 0" || fail "no unexport"
[ "$(sim exported? 18)" = no ] || fail "GPIO 18 still exported"
last=$(grep -E '^(open|write|read)' "$(operations)" | tail -n1)
[ "$last" = "write /unexport 18 2 0" ] || fail "after the release: $last"
log "ok"
