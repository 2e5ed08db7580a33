#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need. Asks no network when all are there.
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
    # Benchmarks: xdpyinfo and xprop for the real window, callgrind for the instruction counts
    x11-utils valgrind
)

if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed for you. Vallowyn needs: ${packages[*]}" >&2
    exit 0
fi

installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Vallowyn will install these packages: ${missing[*]}"
asRoot=()
((EUID == 0)) || asRoot=(sudo)
"${asRoot[@]}" apt-get update
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
