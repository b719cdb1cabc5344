#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the program and its tests need and is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtk2.0-dev libx11-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth x11-utils openbox xdotool imagemagick
  libfuse3-dev fuse3 util-linux
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
