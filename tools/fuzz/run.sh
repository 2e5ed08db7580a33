#!/usr/bin/env bash
# usage: tools/fuzz/run.sh TARGET SECONDS [LIBFUZZER OPTION...]
#
# Builds the fuzzer of TARGET (RewardString, TagExpression, Conditions, Links, StepMetadata, Sheets, SaveSection) under
# the fuzz preset, and fuzzes it for SECONDS from its corpus in tests/fuzz/corpus/TARGET. New inputs that reach new
# code go to build/fuzz/corpus/TARGET; a crash, a hang or a leak is written to build/fuzz/findings/TARGET. Add such an
# input to the corpus once the reader is mended, and CI replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/../.."

target=$1
seconds=$2
shift 2
[[ -d tests/fuzz/corpus/$target ]] || { echo "There is no fuzzer $target." >&2; exit 2; }

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3} tools/build.sh fuzz "fuzz_$target"
mkdir -p "build/fuzz/corpus/$target" "build/fuzz/findings/$target"
# The fuzzers that start the game keep its world, and its log, from one input to the next. Looking for leaks after
# every input would scan that whole world each time, so for them leaks are looked for once, at the end.
options=()
[[ $target == Conditions || $target == SaveSection ]] && options=(-detect_leaks=0)
# The game reads its fixtures from the project's root.
exec "build/fuzz/fuzz/fuzz_$target" "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$target/" "${options[@]}" "$@"
