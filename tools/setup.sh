#!/usr/bin/env bash
# usage: tools/setup.sh [arm64]
# Installs the Debian 12 packages that building, playing and testing need; with arm64, also those that build the game
# for 64-bit Arm Linux and run it under qemu (the arm64 preset). Asks no network when all are there.
set -euo pipefail

packages=(
    # Toolchain
    clang-19 clang-format-19 clang-tidy-19 libclang-rt-19-dev llvm-19 cmake ninja-build ccache mold pkg-config
    # Window, sound and pictures
    libsdl2-dev libsdl2-image-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    # Text
    libfreetype-dev libharfbuzz-dev fonts-quicksand fonts-dejavu-core fonts-noto-color-emoji
    # Data
    nlohmann-json3-dev libpugixml-dev libtsl-ordered-map-dev libfmt-dev libglm-dev libmuparser-dev
    # Network and storage
    libcurl4-openssl-dev libssl-dev libsqlite3-dev libcpp-httplib-dev
    # Debug console
    libimgui-dev
    # Tests and tools
    libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev xvfb xauth xdotool imagemagick sqlite3
    # the fonts that a message box needs on a virtual display, and a tool that finds the box
    xfonts-base x11-utils
    # Benchmarks: callgrind for the instruction counts; a debugger and a heap profiler for what holds the memory
    valgrind gdb heaptrack
    # Playing a returning player in a real window: the game's clock moved hours on
    faketime
)

# Arm's libraries come through multiarch. Its muparser headers package cannot sit beside this machine's, so only the
# library is taken, and the build reads this machine's headers (cmake/Libraries.cmake).
armPackages=(
    crossbuild-essential-arm64 qemu-user libstdc++6:arm64
    libsdl2-dev:arm64 libsdl2-image-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libegl-mesa0:arm64
    libgl1-mesa-dri:arm64 libfreetype-dev:arm64 libharfbuzz-dev:arm64 libpugixml-dev:arm64 libfmt-dev:arm64
    libmuparser2v5:arm64 libcurl4-openssl-dev:arm64 libssl-dev:arm64 libsqlite3-dev:arm64 libimgui-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64 libcpp-httplib-dev:arm64
)
forArm=false
case ${1:-} in
    "") ;;
    arm64) forArm=true ;;
    *) echo "usage: tools/setup.sh [arm64]" >&2 && exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed for you. Vallowyn needs: ${packages[*]}" >&2
    exit 0
fi

# Names the packages of the list that are not installed. A foreign architecture's package is known by its name and
# architecture, as the list gives it. Names are matched as they are: libstdc++6 is no pattern.
listMissing() {
    local installed native
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${binary:Package}\n' "$@" 2>/dev/null || true)
    native=$(dpkg --print-architecture)
    for package in "$@"; do
        grep -qxF -e "installed $package" -e "installed $package:$native" <<<"$installed" || echo "$package"
    done
}
mapfile -t missing < <(listMissing "${packages[@]}")
! $forArm || mapfile -t -O "${#missing[@]}" missing < <(listMissing "${armPackages[@]}")
((${#missing[@]})) || exit 0

echo "Vallowyn will install these packages: ${missing[*]}"
asRoot=()
((EUID == 0)) || asRoot=(sudo)
! $forArm || dpkg --print-foreign-architectures | grep -qx arm64 || "${asRoot[@]}" dpkg --add-architecture arm64
"${asRoot[@]}" apt-get update
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
