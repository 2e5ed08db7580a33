#!/usr/bin/env bash
# usage: tools/window-check.sh [PRESET]    Plays the built game in a real window on a display of its own.
#
# A new player's game opens its window, draws its first frames, and, told to stop as a desktop would stop it, saves
# and ends with 0. A second game started on the same profile meanwhile says why it cannot start in a message box, and
# ends with 1 once it is answered. Fails, saying which, when any of that does not happen. Leaves the screens it saw in
# build/PRESET/window-check.png and build/PRESET/window-check-refused.png.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
game=build/$preset/bin/vallowyn
[[ -x $game ]] || { echo "There is no $game: build it first (tools/build.sh $preset vallowyn)." >&2; exit 1; }

scratch=$(mktemp -d)
screen=build/$preset/window-check.png
refusal=build/$preset/window-check-refused.png
serverPid=
gamePid=
secondPid=
cleanUp() {
    [[ -z $gamePid ]] || kill -KILL "$gamePid" 2>/dev/null || true
    [[ -z $secondPid ]] || kill -KILL "$secondPid" 2>/dev/null || true
    [[ -z $serverPid ]] || kill -TERM "$serverPid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT
fail() {
    echo "window check: $*" >&2
    [[ ! -s $scratch/game.log ]] || { echo "--- the game's last words:" >&2; tail -20 "$scratch/game.log" >&2; }
    exit 1
}

# A display of its own, so that it never meets another game or the desktop it runs on.
exec {displayNumber}<> <(:)
Xvfb -displayfd "$displayNumber" -noreset -screen 0 1200x1000x24 >"$scratch/xvfb.log" 2>&1 &
serverPid=$!
read -r -t 20 -u "$displayNumber" display || fail "Xvfb did not start: run tools/setup.sh."
export DISPLAY=:$display

# No sound device is needed, and none is looked for.
SDL_AUDIODRIVER=dummy "$game" --profile "$scratch/profile" >"$scratch/game.log" 2>&1 &
gamePid=$!

# Waits up to SECONDS for a check to pass, while the game still runs.
awaitFor() {
    local seconds=$1 what=$2
    shift 2
    for ((second = 0; second < seconds; ++second)); do
        "$@" && return 0
        kill -0 "$gamePid" 2>/dev/null || fail "the game ended while it was awaited: $what."
        sleep 1
    done
    fail "$seconds seconds went by without it: $what."
}
findWindow() { window=$(xdotool search --name Vallowyn | head -1) && [[ -n $window ]]; }
hasLogged() { grep -q "$1" "$scratch/game.log"; }
# A window of one colour means that nothing was drawn; the loading screen's colours vary a lot.
showsTheGame() {
    import -window "$window" "$screen" 2>/dev/null || return 1
    awk -v spread="$(convert "$screen" -colorspace Gray -format '%[fx:standard_deviation]' info:)" \
        'BEGIN { exit !(spread > 0.05) }'
}

awaitFor 60 "its window" findWindow
awaitFor 60 "the loading screen's first frame" hasLogged "Beginning services initialization"
awaitFor 30 "a picture in the window (see $screen)" showsTheGame
# Once the player's context has loaded there is a save to keep, and stopping must keep it and end cleanly.
awaitFor 60 "the player's context" hasLogged "ContextChange - Player UserId"

# A second game on the same profile cannot start, and says so in a window of its own until it is answered.
SDL_AUDIODRIVER=dummy "$game" --profile "$scratch/profile" >"$scratch/second.log" 2>&1 &
secondPid=$!
# The box is a window that the X server lists, though no search of xdotool's finds it.
findRefusal() {
    refusalWindow=$(xwininfo -name "Vallowyn cannot start" 2>/dev/null | awk '/Window id:/ { print $4 }')
    [[ -n $refusalWindow ]]
}
awaitFor 30 "the second game's message box" findRefusal
sleep 1
import -window "$refusalWindow" "$refusal" 2>/dev/null || fail "the message box cannot be photographed."
xdotool key --window "$refusalWindow" Return
refused=0
wait "$secondPid" || refused=$?
secondPid=
((refused == 1)) || fail "the second game ended with $refused, not 1."
grep -q "is in use by another game" "$scratch/second.log" || fail "the second game did not say why on standard error."
kill -TERM "$gamePid"
status=0
wait "$gamePid" || status=$?
gamePid=
((status == 0)) || fail "the game ended with $status when asked to stop."
database=$scratch/profile/server/server.db
[[ -f $database ]] || fail "the profile holds no server data after the game stopped."
sections=$(sqlite3 "$database" "SELECT COUNT(*) FROM sections")
((sections > 0)) || fail "the server holds no save after the game stopped."
if grep -E "\[(ERROR|FATAL)\]" "$scratch/game.log" >&2; then fail "the game logged errors."; fi
echo "window check: the window showed the game, and it stopped cleanly with $sections sections saved ($screen);" \
    "a second game on its profile said why it could not start ($refusal)."
