#!/usr/bin/env python3
"""Damages a played profile in each of the ways a disk or a kill can, starts the real game on it and checks what the
player is told and what is kept.

A profile is played in a virtual screen and killed, as kill_test.py does. For each damage a copy of it is damaged, the
game started on it, and its log read: the game must never play a new account in place of the one the profile played
without telling the player, must load a save that the server acknowledged (the newest one when the database's file
still holds it), and must tell the player, in the game's words, of a repair, of a save that cannot be read and of
saving paused and resumed for a full disk. A full disk is a small file system of its own, filled up; a read-only one
is the same, mounted read-only, so the test needs the right to mount.

    tools/crash/damage_test.py --game build/release/bin/vallowyn
"""

import argparse
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from kill_test import ACKNOWLEDGED, LOADED, play, sections  # noqa: E402

import random  # noqa: E402

ACCOUNT = re.compile(r"Playing the account (\S+)\.")
TOLD = re.compile(r"Told the player: (\S+)")
FAILED_START = re.compile(r"Error in commands: (.*)$")


def overwrite(path, at, length):
    with open(path, "r+b") as file:
        file.seek(at)
        file.write(b"\x5a" * length)


def damage_page(server):
    """Overwrites the page of the database's file that holds the most of the saved sections."""
    database = sqlite3.connect(server / "server.db")
    (page, size), = database.execute("SELECT pageno, pgsize FROM dbstat WHERE name = 'sections' "
                                      "ORDER BY payload DESC LIMIT 1").fetchall()
    database.close()
    overwrite(server / "server.db", (page - 1) * size, size)


def damage_section(server):
    database = sqlite3.connect(server / "server.db")
    database.execute("UPDATE sections SET text = '{\"broken' WHERE key = 'merge'")
    database.commit()
    database.close()


def lose_accounts(server):
    """A whole database that holds the saves but no longer knows whose they are."""
    database = sqlite3.connect(server / "server.db")
    database.execute("DELETE FROM accounts")
    database.commit()
    database.close()


def long_values(server):
    """The file of the settings' long values, which holds the downloaded sheets, as the settings name it."""
    settings = json.loads((server.parent / "settings.json").read_text())
    return server.parent / settings["Long"]["File"]


class Game:
    """One start of the game on a profile, with its log."""

    def __init__(self, arguments, profile, log):
        self.log = log
        with log.open("w") as output:
            self.process = subprocess.Popen([arguments.game, "--profile", str(profile)], stdout=output,
                                            stderr=subprocess.STDOUT, env=dict(os.environ, DISPLAY=arguments.display))

    def play(self, rng, display, seconds):
        play(rng, display, time.monotonic() + seconds, self.process)

    def wait_for(self, pattern, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if re.search(pattern, self.text()):
                return True
            time.sleep(0.5)
        return False

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def text(self):
        return self.log.read_text(errors="replace")

    def facts(self):
        found = {"accounts": [], "told": [], "failed": [], "loaded": [], "acknowledged": []}
        for line in self.text().splitlines():
            for key, pattern in (("accounts", ACCOUNT), ("told", TOLD), ("failed", FAILED_START)):
                if match := pattern.search(line):
                    found[key].append(match.group(1))
            if match := LOADED.search(line):
                found["loaded"].append(sections(match.group(1)))
            elif match := ACKNOWLEDGED.search(line):
                found["acknowledged"].append(sections(match.group(1)))
        return found


class FileSystem:
    """A small file system of its own, for a disk that fills or cannot be written."""

    def __init__(self, where, megabytes):
        """`megabytes` beyond what the profile needs."""
        self.where = where
        where.mkdir(parents=True, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={megabytes}m", "tmpfs", str(where)], check=True)

    def fill(self):
        try:
            with open(self.where / "filler", "wb") as filler:
                while True:
                    filler.write(b"\0" * 65536)
                    filler.flush()
        except OSError:
            pass

    def empty(self):
        (self.where / "filler").unlink(missing_ok=True)

    def read_only(self, on):
        subprocess.run(["mount", "-o", "remount," + ("ro" if on else "rw"), str(self.where)], check=True)

    def close(self):
        subprocess.run(["umount", "-l", str(self.where)], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/release/bin/vallowyn")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--display", default=":98")
    parser.add_argument("--play", type=float, default=90, help="how long the profile is played before it is damaged")
    parser.add_argument("--logs", help="a folder for the logs; by default a scratch folder, kept on a failure")
    arguments = parser.parse_args()

    rng = random.Random(arguments.seed)
    work = Path(tempfile.mkdtemp(prefix="vallowyn-damage-"))
    logs = Path(arguments.logs) if arguments.logs else work / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    screen = subprocess.Popen(["Xvfb", arguments.display, "-screen", "0", "1200x1000x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    failures = []
    try:
        played = work / "played"
        first = Game(arguments, played, logs / "played.log")
        first.play(rng, arguments.display, arguments.play)
        first.kill()
        facts = first.facts()
        account = facts["accounts"][0]
        last = facts["acknowledged"][-1] if facts["acknowledged"] else None
        acknowledged = facts["acknowledged"]
        server = played / "server"
        print(f"played: account {account}, {len(acknowledged)} saves acknowledged; database "
              f"{(server / 'server.db').stat().st_size} bytes, log {(server / 'server.db-wal').stat().st_size} bytes, "
              f"copies {sorted(path.name for path in (server / 'copies').iterdir())}")

        def loaded_state(found):
            """Which acknowledged save the load matches: its number from 1, 0 for none."""
            if not found["loaded"]:
                return None
            loaded = found["loaded"][-1]
            for number in range(len(acknowledged), 0, -1):
                upto = {}
                for save in acknowledged[:number]:
                    upto.update(save)
                if all(loaded.get(name) == digits for name, digits in upto.items()):
                    return number
            return 0

        cases = [
            ("log cut", lambda s: os.truncate(s / "server.db-wal", (s / "server.db-wal").stat().st_size // 2), "last"),
            ("log header", lambda s: overwrite(s / "server.db-wal", 0, 32), "last"),
            ("log deleted", lambda s: (s / "server.db-wal").unlink(), "last"),
            ("empty database", lambda s: os.truncate(s / "server.db", 0), "copy"),
            ("damaged page", damage_page, "copy"),
            ("accounts lost", lose_accounts, "copy"),
            ("damaged section", damage_section, "unreadable"),
            # The sheets are downloaded again, and the rest of the settings kept.
            ("sheets cut", lambda s: os.truncate(long_values(s), long_values(s).stat().st_size // 2), "last"),
            ("sheets deleted", lambda s: long_values(s).unlink(), "last"),
        ]
        for name, damage, expected in cases:
            profile = work / name.replace(" ", "-")
            shutil.copytree(played, profile)
            damage(profile / "server")
            game = Game(arguments, profile, logs / f"{profile.name}.log")
            game.wait_for(r"The save loaded: |Error in commands: ", 60)
            game.play(rng, arguments.display, 5)
            game.kill()
            found = game.facts()
            state = loaded_state(found)
            print(f"{name}: accounts {found['accounts']}, told {found['told']}, start failed {found['failed']}, "
                  f"loaded acknowledged save {state} of {len(acknowledged)}")
            if any(other != account for other in found["accounts"]):
                failures.append(f"{name}: played another account, {found['accounts']}")
            if expected == "last" and state != len(acknowledged):
                failures.append(f"{name}: loaded save {state}, not the last one acknowledged")
            if expected == "copy" and (not state or "LOC_SAVE_RESTORED_BANNER" not in found["told"]):
                failures.append(f"{name}: no repair told, or no acknowledged save loaded ({state})")
            if expected == "unreadable" and not any("cannot be read" in line for line in found["failed"]):
                failures.append(f"{name}: the player was not told that the save cannot be read")
            # The copies hold the section as it was before the damage, and the newest of them is offered.
            if expected == "unreadable" and "LOC_ERROR_UNREADABLESAVE_BANNER" not in found["told"]:
                failures.append(f"{name}: no copy of the save was offered")

        # A save whose store lost the account altogether: the player is told, and nothing is made in its place.
        profile = work / "lost"
        shutil.copytree(played, profile)
        shutil.rmtree(profile / "server" / "copies")
        os.truncate(profile / "server" / "server.db", 0)
        game = Game(arguments, profile, logs / "lost.log")
        game.wait_for(r"Error in commands: ", 60)
        time.sleep(3)
        game.kill()
        found = game.facts()
        print(f"lost, no copy: accounts {found['accounts']}, start failed {found['failed']}")
        if found["accounts"] or not any("not in its store" in line for line in found["failed"]):
            failures.append(f"lost: {found}")

        # Disks that cannot take the save.
        for name in ("read-only", "full at start", "full in play"):
            needed = sum(path.stat().st_size for path in played.rglob("*") if path.is_file()) // 2**20
            disk = FileSystem(work / name.replace(" ", "-"), needed + 16)
            try:
                shutil.copytree(played, disk.where / "profile")
                if name == "read-only":
                    disk.read_only(True)
                elif name == "full at start":
                    disk.fill()
                game = Game(arguments, disk.where / "profile", logs / f"{disk.where.name}.log")
                game.wait_for(r"The save loaded: |Error in commands: |failed", 60)
                if name == "full in play":
                    disk.fill()
                if name != "read-only":
                    game.play(rng, arguments.display, 25)
                    disk.empty()
                    game.play(rng, arguments.display, 25)
                else:
                    time.sleep(5)
                game.kill()
                found = game.facts()
                state = loaded_state(found)
                print(f"{name}: accounts {found['accounts']}, told {found['told']}, start failed {found['failed']}, "
                      f"loaded acknowledged save {state} of {len(acknowledged)}")
                text = game.text()
                if name == "read-only":
                    if "cannot be written to" not in text and "read-only" not in text.lower():
                        failures.append(f"{name}: nothing said of a disk that cannot be written")
                else:
                    # A log that has room already takes saves on a disk that is full for new files.
                    told = found["told"]
                    refused = text.count("Could not save your progress: the disk is full.")
                    print(f"{name}: {refused} saves refused, {len(found['acknowledged'])} acknowledged")
                    if state != len(acknowledged):
                        failures.append(f"{name}: loaded save {state}, not the last one acknowledged")
                    if name == "full in play" and not refused:
                        failures.append(f"{name}: no save was refused on a full disk")
                    if refused and ("LOC_SAVE_PAUSED_BANNER" not in told or "LOC_SAVE_RESUMED_BANNER" not in told):
                        failures.append(f"{name}: saving paused and resumed not both told: {told}")
            finally:
                game.kill()
                disk.close()
    finally:
        screen.terminate()
        screen.wait()

    for failure in failures:
        print("FAILED", failure)
    if failures:
        print(f"The logs are in {logs}", file=sys.stderr)
    elif not arguments.logs:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
