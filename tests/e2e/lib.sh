# Shared steps of the end-to-end tests: the real program on a private X server against a
# simulated GPIO tree, driven and read as a user would.
#
# Needs KVT517, XPROBE and WITH_GPIO_SIM (paths to the built binaries) in the environment.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private_display.sh"

readonly TITLE=KVT517f1
readonly MESSAGE_TITLE=KVT517
WORK=$(mktemp -d /tmp/kvt517-e2e.XXXXXX)
readonly WORK
PIDS=()
PROGRAM_PID=

log() { echo "[$(date +%T.%3N)] $*" >&2; }
fail() {
  log "FAIL: $*"
  for file in "$WORK"/*.log; do
    [ -s "$file" ] && { echo "--- $file" >&2; tail -n 30 "$file" >&2; }
  done
  if [ -n "${GPIO_SIM_JOURNAL:-}" ] && [ -f "$GPIO_SIM_JOURNAL" ]; then
    echo "--- journal (last operations)" >&2
    grep -v -e $'\tgetattr\t' -e $'\tlookup\t' "$GPIO_SIM_JOURNAL" | tail -n 20 >&2 || true
  fi
  exit 1
}

cleanup() {
  local pid
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    pid=${PIDS[i]}
    kill -- -"$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
  done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# Re-runs the calling script inside a fresh simulated tree (options go to with_gpio_sim).
in_simulated_gpio() {
  if [ -z "${GPIO_SIM_CONTROL:-}" ]; then
    exec timeout 300 "$WITH_GPIO_SIM" --journal "$WORK/journal.tsv" "$@" -- "$0"
  fi
}

sim() { "$GPIO_SIM_CTL" "$GPIO_SIM_CONTROL" "$@"; }

# Waits until COMMAND succeeds: wait_until DESCRIPTION SECONDS COMMAND...
wait_until() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    if [ -n "$PROGRAM_PID" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null && [ "${EXPECT_EXIT:-}" != 1 ]; then
      fail "the program ended while waiting for: $what"
    fi
    ((SECONDS < deadline)) || fail "timed out waiting for: $what"
    sleep 0.05
  done
}

# An X server of our own, and a window manager unless "bare" is asked for.
start_display() {
  local kind=${1:-wm}
  start_private_display || fail "Xvfb did not start"
  PIDS+=("$XVFB_PID")
  if [ "$kind" = wm ]; then
    setsid openbox >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    wait_until "the window manager" 10 xprop -root _NET_SUPPORTING_WM_CHECK
    wait_until "the window manager's check window" 10 sh -c \
      'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  fi
}

# Starts the program in the background (in its own process group): start_program ARGS...
start_program() {
  setsid timeout 120 "$KVT517" "$@" >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# Waits for the program to end and checks its exit status: expect_exit STATUS SECONDS
expect_exit() {
  local want=$1 seconds=$2 status=0
  EXPECT_EXIT=1 wait_until "the program to end" "$seconds" sh -c "! kill -0 $PROGRAM_PID"
  wait "$PROGRAM_PID" || status=$?
  PROGRAM_PID=
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

# Operations the program made, from the simulator's journal, without lookups and getattrs:
# refreshes a file of lines "operation path argument result errno" and prints its path.
# (A file, not a pipe: "grep -q" leaving a pipe early would fail the pipeline.)
operations() {
  sim flush >/dev/null
  awk -F'\t' '$3 != "lookup" && $3 != "getattr" { print $3, $4, $5, $6, $7 }' \
    "$GPIO_SIM_JOURNAL" >"$WORK/operations"
  echo "$WORK/operations"
}
has_operation() { grep -qxF -- "$1" "$(operations)"; }
value_opens() { sim stats | sed -n 's/.*value_opens=\([0-9]*\).*/\1/p'; }

# The client area's origin on the screen.
client_origin() { "$XPROBE" geometry "$TITLE" | awk '{ print $1, $2 }'; }

# What the state label shows, judged by its pixels: green, grey, default (dark text with
# neither colour) or blank.
label_colour() {
  local x y
  read -r x y < <(client_origin)
  # The label's box, widened by the spill of a caption wider than the box.
  local histogram
  histogram=$(import -window root -crop "230x19+$((x + 154))+$((y + 72))" png:- 2>/dev/null |
    convert png:- -format %c histogram:info:-)
  if grep -qi '#008000' <<<"$histogram"; then echo green
  elif grep -qi '#808080' <<<"$histogram"; then echo grey
  elif grep -qiE '#(000000|1[0-9a-f]{5}|2[0-9a-f]{5})' <<<"$histogram"; then echo default
  else echo blank
  fi
}
label_is() { [ "$(label_colour)" = "$1" ]; }

# Acknowledges the program's message box with the keyboard, as a user would.
acknowledge_message() {
  wait_until "the message box" 15 "$XPROBE" wait "$MESSAGE_TITLE" 0.1
  local id
  id=$(xdotool search --name "^$MESSAGE_TITLE\$" | head -n1)
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
  wait_until "the message box to close" 10 sh -c "! '$XPROBE' wait '$MESSAGE_TITLE' 0"
}

screenshot() { import -window root "$1"; }
