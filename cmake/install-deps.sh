#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillfret need; does nothing
# when all of them are there already.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config make
          qt6-base-dev libfluidsynth-dev librtmidi-dev libasound2-dev timgm6mb-soundfont
          libgtest-dev libgmock-dev libbenchmark-dev
          libx11-dev libxcb1-dev libglib2.0-bin midicsv poppler-utils sox xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core fonts-dejavu-extra x11-utils
          desktop-file-utils shared-mime-info)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -q \
    --no-install-recommends "${missing[@]}"
