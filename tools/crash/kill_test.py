#!/usr/bin/env python3
"""Plays the real game in a virtual screen, kills it at random moments and checks that no acknowledged save is lost.

Each round starts `vallowyn` on one profile, taps and drags at random on the board and the island, and ends it with
SIGKILL after a random time. The game logs the hashes of the sections it sends, those the server has taken, and those
it loads. After every restart each section must load as the server last acknowledged it, or as one of the texts sent
after that (whose reply the kill may have cut off). A game that dies by itself, or does not start again, fails too.

    tools/crash/kill_test.py --game build/debug/bin/vallowyn --kills 200 --seed 7
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SENT = re.compile(r"\[INFO\] PersistUserData - Sending the save: (.*)$")
ACKNOWLEDGED = re.compile(r"\[INFO\] PersistUserData - The server has the save: (.*)$")
LOADED = re.compile(r"\[INFO\] UserDataCache - The save loaded: (.*)$")
# Every form of error that the game writes: the log's grave levels, the local server's failures (told from its own
# threads), a quit that could not save, and what the C++ runtime and the sanitizers print as they end the process.
ERROR = re.compile(r"\[(ERROR|FATAL)\]|^The local server failed: |^The game ended without saving "
                   r"|^terminate called|runtime error: |^==\d+==ERROR: |^(Segmentation fault|Aborted)")

# Where the game's window sits on a 1200x1000 screen, and its two tabs.
WINDOW = (392, 50, 807, 950)
TABS = [(499, 917), (699, 917)]


def sections(text):
    """Section name to hash, with None for a section the server does not have."""
    pairs = (item.split("=", 1) for item in text.split())
    return {name: (None if digits == "-" else digits) for name, digits in pairs}


class Ledger:
    """What the server may hold of each section: the text it last acknowledged, and any sent since."""

    def __init__(self):
        self.possible = {}
        self.acknowledged = 0
        self.loads = 0
        self.failures = []

    def sent(self, hashes):
        for name, digits in hashes.items():
            self.possible.setdefault(name, set()).add(digits)

    def acknowledge(self, hashes):
        self.acknowledged += 1
        for name, digits in hashes.items():
            self.possible[name] = {digits}

    def load(self, round_number, hashes):
        self.loads += 1
        for name, allowed in self.possible.items():
            found = hashes.get(name)
            if name in hashes and found not in allowed:
                self.failures.append(f"round {round_number}: {name} loaded as {found}, expected one of {sorted(allowed, key=str)}")
        # From here on the loaded texts are what the server holds.
        for name, digits in hashes.items():
            self.possible[name] = {digits}


def play(rng, display, deadline, game):
    """Taps, drags and switches tabs until the deadline or the game's end."""
    environment = dict(os.environ, DISPLAY=display)
    left, top, right, bottom = WINDOW
    while time.monotonic() < deadline and game.poll() is None:
        roll = rng.random()
        if roll < 0.1:
            x, y = rng.choice(TABS)
            command = ["xdotool", "mousemove", str(x), str(y), "click", "1"]
        elif roll < 0.5:
            x1, y1 = rng.randint(left, right), rng.randint(top + 150, bottom - 150)
            x2, y2 = x1 + rng.randint(-140, 140), y1 + rng.randint(-140, 140)
            command = ["xdotool", "mousemove", str(x1), str(y1), "mousedown", "1", "sleep", "0.15",
                       "mousemove", str(x2), str(y2), "sleep", "0.1", "mouseup", "1"]
        else:
            command = ["xdotool", "mousemove", str(rng.randint(left, right)), str(rng.randint(top, bottom)), "click", "1"]
        subprocess.run(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        time.sleep(rng.uniform(0.05, 0.4))


def read_log(path, round_number, ledger, errors):
    for line in path.read_text(errors="replace").splitlines():
        if match := LOADED.search(line):
            ledger.load(round_number, sections(match.group(1)))
        elif match := SENT.search(line):
            ledger.sent(sections(match.group(1)))
        elif match := ACKNOWLEDGED.search(line):
            ledger.acknowledge(sections(match.group(1)))
        elif ERROR.search(line):
            errors.append(f"round {round_number}: {line}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/debug/bin/vallowyn")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--display", default=":99", help="an X display of its own, started here under Xvfb")
    parser.add_argument("--profile", help="kept when given; by default a fresh folder that is removed at the end")
    parser.add_argument("--logs", help="a folder for each round's log; by default they go with the profile")
    parser.add_argument("--longest", type=float, default=15, help="the longest a round plays before its kill, in s")
    arguments = parser.parse_args()

    rng = random.Random(arguments.seed)
    work = Path(tempfile.mkdtemp(prefix="vallowyn-kill-"))
    profile = Path(arguments.profile) if arguments.profile else work / "profile"
    logs = Path(arguments.logs) if arguments.logs else work / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    screen = subprocess.Popen(["Xvfb", arguments.display, "-screen", "0", "1200x1000x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)

    ledger, errors, died = Ledger(), [], []
    try:
        for round_number in range(1, arguments.kills + 1):
            log = logs / f"round-{round_number:03}.log"
            with log.open("w") as output:
                game = subprocess.Popen([arguments.game, "--profile", str(profile)], stdout=output,
                                        stderr=subprocess.STDOUT, env=dict(os.environ, DISPLAY=arguments.display))
            play(rng, arguments.display, time.monotonic() + rng.uniform(0.5, arguments.longest), game)
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
            else:
                died.append(f"round {round_number}: the game ended by itself with {game.returncode}; see {log}")
            game.wait()
            read_log(log, round_number, ledger, errors)
            print(f"round {round_number}: {ledger.acknowledged} saves acknowledged, {ledger.loads} loads checked, "
                  f"{len(ledger.failures) + len(died)} failures", flush=True)
    finally:
        screen.terminate()
        screen.wait()

    failures = ledger.failures + died
    print(f"kills: {arguments.kills}, acknowledged saves: {ledger.acknowledged}, loads checked: {ledger.loads}, "
          f"failures: {len(failures)}, error lines: {len(errors)}")
    for failure in failures:
        print("FAILED", failure)
    for error in errors[:20]:
        print("error line", error)
    if not failures and not arguments.logs:
        shutil.rmtree(work, ignore_errors=True)
    elif failures:
        print(f"The logs are in {logs}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
