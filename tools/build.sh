#!/usr/bin/env bash
# usage: tools/build.sh PRESET [TARGET...]    Installs what is missing, then builds into build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
tools/setup.sh $([[ $preset != arm64 ]] || echo arm64)
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
cmake --build --preset "$preset" --target "${@:-all}"
