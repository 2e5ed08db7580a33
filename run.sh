#!/usr/bin/env bash
# Builds the game if need be and plays it. Arguments go to the game: try ./run.sh --help
set -euo pipefail
root=$(dirname "$0")

"$root/tools/build.sh" release vallowyn
exec "$root/build/release/bin/vallowyn" "$@"
