#!/usr/bin/env bash
# Cross-builds the program and its tests for armhf (32-bit ARM hard-float, Debian's ARMv7
# port) into build-armhf/ (or $BUILD_DIR), checks that the program is an armhf executable, and
# runs the unit tests under user-mode qemu on a private X server. Arguments go to ctest
# (default: -L unit). Installs only what is missing, so it can be run again at any time.
# BUILD_TYPE and WARNINGS_AS_ERRORS choose the build, as for scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-armhf}
triplet=arm-linux-gnueabihf
libdir=/usr/lib/$triplet
# The same emulator line as the toolchain file's; binfmt_misc is not needed.
emulator=(qemu-arm -L / -cpu cortex-a7)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
started=$SECONDS
phase() { printf '== %s (%ds so far)\n' "$*" $((SECONDS - started)); }

# --- Packages: build-host tools natively, the libraries to link against as armhf. ---------
native=(build-essential cmake crossbuild-essential-armhf qemu-user libglib2.0-dev-bin xvfb)
target=(libgtk2.0-dev libx11-dev libgtest-dev pkgconf)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for package in "${native[@]}"; do installed "$package" || missing+=("$package"); done
for package in "${target[@]}"; do installed "$package:armhf" || missing+=("$package:armhf"); done
if [ ${#missing[@]} -gt 0 ]; then
  phase "installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx armhf || $sudo dpkg --add-architecture armhf
  $sudo apt-get update -qq
  # Multi-Arch: same libraries must have one version for both architectures, so apt may also
  # upgrade native libraries to the armhf ones' version; it must never remove a package.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    --no-remove "${missing[@]}" >/dev/null
fi

# --- Caches that the armhf packages' install could not fill. ------------------------------
# Their post-install helpers are armhf programs, which dpkg cannot start without binfmt_misc:
# the gdk-pixbuf loader cache and GTK's input-method cache are left empty, and GTK then warns
# (which fails the tests) or cannot load images. Rebuilt on each run, since any later apt run
# on those packages empties them again.
phase "rebuilding the armhf gdk-pixbuf loader and GTK input-method caches"
$sudo "${emulator[@]}" "$libdir/gdk-pixbuf-2.0/gdk-pixbuf-query-loaders" --update-cache
$sudo "${emulator[@]}" "$libdir/libgtk2.0-0/gtk-query-immodules-2.0" --update-cache
# PNG is built into gdk-pixbuf; the application icon needs the ICO loader module.
grep -q 'libpixbufloader-ico\.so' "$libdir/gdk-pixbuf-2.0/2.10.0/loaders.cache" ||
  { echo "the armhf gdk-pixbuf loader cache is still empty" >&2; exit 1; }
grep -q "^\"$libdir/gtk-2.0/2.10.0/immodules/" "$libdir/gtk-2.0/2.10.0/immodules.cache" ||
  { echo "the armhf GTK input-method cache is still empty" >&2; exit 1; }

# --- Configure and build. -----------------------------------------------------------------
phase "configuring and building into $build"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/armhf-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DKVT517_WARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"

# --- The program must be what an armhf board runs. -----------------------------------------
program=$build/KVT517
header=$(readelf -h "$program")
fail() { echo "$program is not an armhf executable: $*" >&2; echo "$header" >&2; exit 1; }
grep -Eq 'Class:[[:space:]]+ELF32$' <<<"$header" || fail "not ELF32"
grep -Eq 'Machine:[[:space:]]+ARM$' <<<"$header" || fail "not ARM"
grep -Eq 'Flags:.*Version5 EABI, hard-float ABI' <<<"$header" || fail "not EABI5 hard-float"
grep -Eq 'Type:[[:space:]]+(EXEC|DYN)' <<<"$header" || fail "not an executable"
grep -q "interpreter: /lib/ld-linux-armhf.so.3" <<<"$(readelf -l "$program")" ||
  fail "not linked for the armhf loader"
grep -Eq 'Tag_CPU_arch: v7$' <<<"$(readelf -A "$program")" || fail "not built for ARMv7"
echo "$program: ELF32 ARM, EABI5 hard-float, ARMv7"

# --- Unit tests, each under qemu (the toolchain's emulator), on an X server of their own. ---
phase "running the armhf tests"
source "$root/scripts/private_display.sh"
start_private_display
trap stop_private_display EXIT

[ $# -gt 0 ] || set -- -L unit
cd "$build"
status=0
ctest --output-on-failure --timeout 600 "$@" || status=$?
phase "done"
exit $status
