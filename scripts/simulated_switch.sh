#!/usr/bin/env bash
# Runs the program inside a simulated GPIO tree (started by with_gpio_sim) and turns the
# terminal into the switch on GPIO 18: every key press flips the level.
#   simulated_switch.sh PROGRAM [ARGS...]
set -uo pipefail
program=$1
shift
level=1
"$GPIO_SIM_CTL" "$GPIO_SIM_CONTROL" level "$level" >/dev/null

"$program" "$@" &
pid=$!
trap 'kill $pid 2>/dev/null' INT TERM

if [ -t 0 ]; then
  echo "GPIO 18 is $([ $level = 1 ] && echo high || echo low); press any key to flip it."
  while kill -0 "$pid" 2>/dev/null; do
    # A short timeout so that the loop notices when the window has been closed.
    if read -rsn1 -t 0.2 _; then
      level=$((1 - level))
      "$GPIO_SIM_CTL" "$GPIO_SIM_CONTROL" level "$level" >/dev/null
      echo "GPIO 18 is now $([ $level = 1 ] && echo high || echo low)"
    fi
  done
fi
wait "$pid"
