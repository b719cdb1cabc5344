#!/usr/bin/env bash
# Measures the program as it runs: poll rate against the bare system calls, the rate as the
# log grows, resident memory, the X server's CPU share, and how soon a change of the input
# shows on screen. Needs root (private mount namespaces).
#   bench/run_benchmark.sh          full run (10,000,000 polls; several minutes)
#   bench/run_benchmark.sh --short  a few seconds, to check that it works
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mode=${1:-full}

if [ -z "${BENCH_PHASE:-}" ]; then
  "$root/scripts/install_deps.sh"
  "$root/scripts/build.sh" --target KVT517 xprobe count_opens bare_loop label_latency \
    gpio_sim gpio_sim_ctl gpio_sim_shadow_class >/dev/null
  echo "== value file on tmpfs"
  BENCH_PHASE=tmpfs unshare -m --propagation private "$0" "$mode"
  echo "== value file on the simulated GPIO tree"
  BENCH_PHASE=sim "$build/tests/fixtures/gpio_sim/with_gpio_sim" --preexport 18 --level 1 -- "$0" "$mode"
  exit 0
fi

if [ "$mode" = --short ]; then
  early=10000 lates=(100000) window=1 flips=10
else
  early=10000 lates=(1000000 10000000) window=3 flips=200
fi
value=/sys/class/gpio/gpio18/value
work=$(mktemp -d)
pids=()
# Newest first: the program goes before its X server. Nothing here may fail the run.
cleanup() {
  local status=$? i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

if [ "$BENCH_PHASE" = tmpfs ]; then
  mount -t tmpfs tmpfs /sys/class
  mkdir -p /sys/class/gpio/gpio18
  printf '1\n' >"$value"
  : >/sys/class/gpio/export
  : >/sys/class/gpio/unexport
  : >/sys/class/gpio/gpio18/direction
fi

bare=$("$build/bench/bare_loop" "$value" "$window")

source "$root/scripts/private_display.sh"
start_private_display
xvfb=$XVFB_PID
pids+=($xvfb)

COUNT_OPENS_OUT="$work/opens" COUNT_OPENS_EVERY=1000 LD_PRELOAD="$build/bench/count_opens.so" \
  "$build/KVT517" >/dev/null 2>&1 &
program=$!
pids+=($program)
"$build/tests/xprobe" wait KVT517f1 10

opens_now() { tail -n1 "$work/opens" 2>/dev/null | cut -d' ' -f1; }
wait_for_opens() {
  until [ "$(opens_now || echo 0)" -ge "$1" ] 2>/dev/null; do sleep 0.05; done
}
# Polls per second and resident kB over `window` seconds from the moment `opens` is reached.
rate_from() {
  wait_for_opens "$1"
  local first last
  first=$(tail -n1 "$work/opens")
  sleep "$window"
  last=$(tail -n1 "$work/opens")
  awk -v a="$first" -v b="$last" 'BEGIN { split(a, x, " "); split(b, y, " ");
    printf "%.0f %d\n", (y[1] - x[1]) / ((y[2] - x[2]) / 1e9), y[3] }'
}
x_ticks() { awk '{ print $14 + $15 }' "/proc/$xvfb/stat"; }

read -r early_rate early_kb < <(rate_from "$early")
ticks_before=$(x_ticks)
sleep "$window"
x_share=$(awk -v a="$ticks_before" -v b="$(x_ticks)" -v hz="$(getconf CLK_TCK)" -v s="$window" \
  'BEGIN { printf "%.1f", 100 * (b - a) / hz / s }')

read -r x y _ < <("$build/tests/xprobe" geometry KVT517f1)
if [ "$BENCH_PHASE" = tmpfs ]; then
  read -r median p99 < <("$build/bench/label_latency" "$value" $((x + 150)) $((y + 72)) 240 19 "$flips")
  printf '1\n' >"$value"
fi

printf '%-44s %s\n' "bare open/read/close loop (polls/s)" "$bare"
printf '%-44s %s (%.2f of the bare loop)\n' "program after $early polls (polls/s)" "$early_rate" \
  "$(awk -v a="$early_rate" -v b="$bare" 'BEGIN { print a / b }')"
printf '%-44s %s %%\n' "X server CPU while polling (one core)" "$x_share"
printf '%-44s %s kB\n' "resident memory after $early polls" "$early_kb"
[ "$BENCH_PHASE" = tmpfs ] && printf '%-44s median %s ms, 99th percentile %s ms\n' \
  "change of the input to the label on screen" "$median" "$p99"
still_running() { kill -0 "$program" 2>/dev/null || { echo "the program ended during the run" >&2; exit 1; }; }
[ "$BENCH_PHASE" = sim ] && { still_running; exit 0; }
for late in "${lates[@]}"; do
  read -r late_rate late_kb < <(rate_from "$late")
  printf '%-44s %s (%.2f of the early rate), %s kB resident\n' "program after $late polls (polls/s)" \
    "$late_rate" "$(awk -v a="$late_rate" -v b="$early_rate" 'BEGIN { print a / b }')" "$late_kb"
done
still_running
