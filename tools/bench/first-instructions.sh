#!/usr/bin/env bash
# usage: tools/bench/first-instructions.sh [BENCH]      from the project's root, after tools/build.sh release
#
# The instructions of the very first frame of the board after a start, and then of the store, as `Frame/First` opens
# them (`vallowyn-bench --first-opening`), counted by callgrind, and beside each the instructions of asking for the form,
# which that frame begins with. Unlike a time, the count does not depend on what else the machine is doing, so two
# builds can be set against each other on a crowded machine. BENCH is the benchmark program (default
# build/release/bin/vallowyn-bench).
set -euo pipefail
cd "$(dirname "$0")/../.."

bench=${1:-build/release/bin/vallowyn-bench}
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 1; }
[[ -x $bench ]] || { echo "$bench is missing: run tools/build.sh release first" >&2; exit 1; }
scratch=$(mktemp -d /tmp/vallowyn-instructions.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Counting starts with the measured program and is written out before every step of frames, so each opening's first
# frame is the part that follows the part in which the form was asked for.
valgrind --tool=callgrind --collect-atstart=no --toggle-collect='vallowyn::bench::MeasureFirstOpenings()' \
    --dump-before='vallowyn::drive::Playthrough::Step*' --callgrind-out-file="$scratch/part" \
    "$bench" --first-opening >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; exit 1; }

form=0
for part in $(ls "$scratch" | grep '^part\.' | sort -t. -k2 -n); do
    if grep -q 'Forms::Open(vallowyn::FormType, std::any)' "$scratch/$part"; then
        opened=${part#part.}
        next="$scratch/part.$((opened + 1))"
        names=(board store)
        # Asking for the form, which the frame that the benchmark times begins with, lies in the part before.
        asking=$(callgrind_annotate --inclusive=yes --threshold=100 "$scratch/$part" |
            awk '!found && /Forms::Open\(vallowyn::FormType, std::any, bool\)/ { gsub(",", "", $1); print $1; found = 1 }')
        printf '%s: %s instructions, and %s in asking for it\n' "${names[$form]}" \
            "$(awk '/^summary:/ { print $2 }' "$next")" "${asking:-0}"
        form=$((form + 1))
        [[ $form -lt 2 ]] || break
    fi
done
[[ $form -eq 2 ]] || { echo "the board and the store were not both opened" >&2; exit 1; }
