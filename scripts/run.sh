#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs it. On a machine without the
# kernel's GPIO files it runs against a simulated GPIO 18 whose switch is the keyboard.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install_deps.sh"

if [ -e /sys/class/gpio/export ]; then
  "$root/scripts/build.sh" --target KVT517
  exec "$build/KVT517" "$@"
fi

"$root/scripts/build.sh" --target KVT517 gpio_sim gpio_sim_ctl gpio_sim_shadow_class
echo "No GPIO files on this machine: running against a simulated GPIO 18 (the terminal is its switch)."
simulated=("$build/tests/fixtures/gpio_sim/with_gpio_sim" --level 1 --
           "$root/scripts/simulated_switch.sh" "$build/KVT517" "$@")
if [ "$(id -u)" -eq 0 ]; then
  exec "${simulated[@]}"
elif unshare -rm true 2>/dev/null; then
  # A private mount namespace as our own user, where the system allows it.
  exec unshare -rm "${simulated[@]}"
else
  exec sudo --preserve-env=DISPLAY,XAUTHORITY "${simulated[@]}"
fi
