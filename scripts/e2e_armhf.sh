#!/usr/bin/env bash
# Runs the whole-run end-to-end scenario with the armhf program under user-mode qemu, against
# the simulated GPIO tree and X tools of the native build. Needs scripts/test.sh (native
# build) and scripts/cross_armhf.sh (armhf build) to have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${BUILD_DIR:-$root/build}
armhf=${ARMHF_BUILD_DIR:-$root/build-armhf}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Named like the program, so that the message box is titled the same; exec keeps the pid.
mkdir "$work/bin"
cat >"$work/bin/KVT517" <<WRAPPER
#!/bin/sh
exec qemu-arm -L / -cpu cortex-a7 "$armhf/KVT517" "\$@"
WRAPPER
chmod +x "$work/bin/KVT517"

KVT517="$work/bin/KVT517" XPROBE="$native/tests/xprobe" \
  WITH_GPIO_SIM="$native/tests/fixtures/gpio_sim/with_gpio_sim" \
  "$root/tests/e2e/whole_run.sh"
