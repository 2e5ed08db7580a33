#!/usr/bin/env bash
# usage: tools/arm64-check.sh    Builds the game for 64-bit Arm Linux and plays it under qemu.
#
# Runs the tests on Arm, all but the long plays and the benchmarks, then has both processors play the same short
# monkey and the bot's first levels, and fails where Arm played a different game. The game treats its numbers as
# behaviour, so an arithmetic that rounds otherwise on Arm (a fused multiply-add, the sign of char) shows as a move
# or a balance of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build.sh arm64
tools/build.sh release vallowyn-drive
ctest --test-dir build/arm64 --parallel "$(nproc)" --output-on-failure --no-tests=error \
      --exclude-regex '^(drive/(bot|monkey|monkey-faults)|bench)$'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
arm=(qemu-aarch64 build/arm64/bin/vallowyn-drive)
native=(build/release/bin/vallowyn-drive)
plays=(
    "monkey:--monkey 3 --steps 200 --start new --verbose"
    "monkey-late:--monkey 4 --steps 100 --start late --verbose"
    "bot:--bot --level 6 --verbose"
)
for play in "${plays[@]}"; do
    name=${play%%:*}
    read -r -a arguments <<<"${play#*:}"
    "${native[@]}" "${arguments[@]}" >"$scratch/$name.native" 2>&1 || { cat "$scratch/$name.native"; exit 1; }
    "${arm[@]}" "${arguments[@]}" >"$scratch/$name.arm" 2>&1 || { cat "$scratch/$name.arm"; exit 1; }
    diff -u "$scratch/$name.native" "$scratch/$name.arm" >"$scratch/$name.diff" || {
        echo "arm64 check: Arm played another game than this machine (${play#*:}):" >&2
        head -40 "$scratch/$name.diff" >&2
        exit 1
    }
    echo "arm64 check: Arm and this machine played the same $(wc -l <"$scratch/$name.arm") lines of '${play#*:}'"
done
