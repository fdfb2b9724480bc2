#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs; does nothing when all of them
# are there already.
#   install-deps.sh run     building and running qf300 and the installers
#   install-deps.sh test    that, and what the tests need
#   install-deps.sh bench   that, and what the benchmarks need
# With --list before the use, only prints the missing packages, one a line, and installs nothing.
set -euo pipefail
list_only=0
if [ "${1:-}" = "--list" ]; then list_only=1; shift; fi
use=${1:-run}

# Building, then what the program runs with: the README's list for packagers.
run_packages=(cmake ninja-build g++ pkg-config make
              qt6-base-dev libfluidsynth-dev libasound2-dev libfontconfig-dev libxcb1-dev
              libc6 libgcc-s1 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6
              libglx0 libopengl0 libfontconfig1 libfreetype6 libxcb1 libfluidsynth3 libasound2
              timgm6mb-soundfont fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-nanum
              qt6-translations-l10n shared-mime-info)
test_packages=(libgtest-dev libgmock-dev libx11-dev libglib2.0-bin midicsv poppler-utils
               sox xvfb xauth xdotool xclip x11-apps imagemagick x11-utils desktop-file-utils
               xdg-user-dirs locales openbox)
bench_packages=(libbenchmark-dev libxcb-xtest0-dev libxcb-damage0-dev xvfb xauth xdotool
                openbox imagemagick fluid-soundfont-gm musescore-general-soundfont-small)

case "$use" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
    *) echo "install-deps.sh: unknown use '$use' (run, test or bench)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || true
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ "$list_only" -eq 1 ]; then
    [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
    exit 0
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -q \
    --no-install-recommends "${missing[@]}"
