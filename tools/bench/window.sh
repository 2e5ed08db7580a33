#!/usr/bin/env bash
# usage: tools/bench/window.sh [RUNS]      from the project's root, after tools/build.sh release
#
# What the game costs in a real window, set against an empty SDL and OpenGL ES window of the same kind, on a virtual
# display of its own:
#   - the time from launch to the first frame on the screen, the median of RUNS starts of each (default 5);
#   - the memory that each holds once settled (resident set, the median of the same starts);
#   - the processor time that the game takes in a minute while it is minimised;
#   - the memory of hours of the bot's stepped-clock play, sampled five times a second: flat means no trend.
# Set VALLOWYN_DISPLAY to choose the display's number (default 67), SETTLE_SECONDS the wait before memory is read
# (default 8), MINIMISED_SECONDS the minute (default 60) and BOT_LEVEL the bot's goal (default 15: the whole game).
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${1:-5}
display=:${VALLOWYN_DISPLAY:-67}
settle=${SETTLE_SECONDS:-8}
minimised=${MINIMISED_SECONDS:-60}
level=${BOT_LEVEL:-15}
bin=build/release/bin
scratch=$(mktemp -d /tmp/vallowyn-window.XXXXXX)
started=()

stop_started() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap stop_started EXIT

for program in vallowyn vallowyn-empty-window vallowyn-drive; do
    [[ -x $bin/$program ]] || { echo "$bin/$program is missing: run tools/build.sh release first" >&2; exit 1; }
done

Xvfb "$display" -screen 0 1200x1000x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Starts a program with its standard error in a pipe and waits for its first-frame line, then for it to settle. Sets
# pid, the milliseconds to that line (ms) and the memory once settled (mb).
start_once() {
    local marker=$1
    shift
    local fifo=$scratch/stderr.$RANDOM
    mkfifo "$fifo"
    local start shown=""
    start=$(now_ms)
    "$@" 2>"$fifo" >/dev/null &
    pid=$!
    started+=("$pid")
    exec {log}<"$fifo"
    while IFS= read -r -u "$log" line; do
        if [[ $line == *"$marker"* ]]; then shown=$(now_ms); break; fi
    done
    # The rest of its log goes nowhere, so that the program never blocks on a full pipe.
    cat <&"$log" >/dev/null &
    started+=($!)
    exec {log}<&-
    [[ -n $shown ]] || { echo "$* never showed a frame" >&2; exit 1; }
    sleep "$settle"
    ms=$((shown - start))
    mb=$(rss_mb "$pid")
}

# The first start asks for the terms: a tap on the button that accepts them, in the lower half of the dialog.
accept_terms() {
    local window
    window=$(xdotool search --sync --pid "$1" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 59 / 100)) click 1
    sleep "$settle"
}

end_once() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Sets median_ms and median_mb over the runs.
measure() {
    local name=$1 marker=$2
    shift 2
    local times=() memories=()
    for _ in $(seq "$runs"); do
        start_once "$marker" "$@"
        end_once "$pid"
        times+=("$ms")
        memories+=("$mb")
    done
    median_ms=$(printf '%s\n' "${times[@]}" | median)
    median_mb=$(printf '%s\n' "${memories[@]}" | median)
    echo "$name: first frame ${median_ms} ms (runs: ${times[*]}), memory ${median_mb} MB (runs: ${memories[*]})"
}

echo "load: $(uptime | sed 's/.*load average/load average/')"
measure "empty window" "first frame" "$bin/vallowyn-empty-window"
emptyMs=$median_ms emptyMb=$median_mb
# A returning player: the first start makes the profile, every measured one loads it.
profile=$scratch/profile
start_once "first frame is on the screen" "$bin/vallowyn" --profile "$profile"
accept_terms "$pid"
end_once "$pid"
measure "game" "first frame is on the screen" "$bin/vallowyn" --profile "$profile"
gameMs=$median_ms gameMb=$median_mb
echo "first frame: game ${gameMs} ms, empty window ${emptyMs} ms, target at most 1.2 times: $((emptyMs * 6 / 5)) ms"
echo "memory: game ${gameMb} MB, empty window ${emptyMb} MB, over by $(awk "BEGIN { print $gameMb - $emptyMb }") MB" \
    "(target at most 40)"

# Minimised: with no window manager on the virtual display, the game's window is marked hidden as one would mark it.
start_once "first frame is on the screen" "$bin/vallowyn" --profile "$profile"
window=$(xdotool search --sync --pid "$pid" | head -1)
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
echo "shown, for comparison, for 10 s: $(((after - before) * 1000 / $(getconf CLK_TCK))) ms of processor time"
xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
xdotool windowunmap "$window"
sleep 2
before=$(cpu_ticks "$pid")
sleep "$minimised"
after=$(cpu_ticks "$pid")
end_once "$pid"
echo "minimised for ${minimised} s: $(((after - before) * 1000 / $(getconf CLK_TCK))) ms of processor time"

# An hour and more of play: the bot plays sittings on the stepped clock, and the memory is sampled as it goes.
"$bin/vallowyn-drive" --bot --level "$level" >"$scratch/bot.log" 2>&1 &
bot=$!
started+=("$bot")
samples=$scratch/rss.txt
while kill -0 "$bot" 2>/dev/null; do
    rss=$(rss_mb "$bot" 2>/dev/null || true)
    [[ -n $rss ]] && echo "$rss" >>"$samples"
    sleep 0.2
done
wait "$bot" || { cat "$scratch/bot.log" >&2; echo "the bot failed" >&2; exit 1; }
grep -E "^played" "$scratch/bot.log" || true
# Thirds of the run: the first holds the growth of a game that fills its caches; the last two must not climb.
awk '{ v[NR] = $1 } END {
    n = NR; a = int(n / 3); b = int(2 * n / 3);
    for (i = 1; i <= n; ++i) { if (i <= a) s1 += v[i]; else if (i <= b) s2 += v[i]; else s3 += v[i]; if (v[i] > peak) peak = v[i] }
    printf "bot memory over %d samples: thirds %.1f, %.1f, %.1f MB; peak %.1f MB\n", n, s1 / a, s2 / (b - a), s3 / (n - b), peak
}' "$samples"
