#!/usr/bin/env bash
# usage: [PRESET=release|debug|sanitize] ./test.sh [FOLDER...]
# Builds and runs every test, or only those of the named folders of tests/.
set -euo pipefail
cd "$(dirname "$0")"

preset=${PRESET:-release}
folders=("$@")
only=()
((${#folders[@]} == 0)) || only=(--tests-regex "^($(IFS='|' && echo "${folders[*]}"))(/|\$)")

tools/build.sh "$preset" "${folders[@]/%/_tests}"
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "${only[@]}"
