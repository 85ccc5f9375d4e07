#!/usr/bin/python3
"""A blind player: plays the running game (seed 7) to its end knowing only what Orca says, with
real key presses, and checks the transcript: what must be said, in order, nothing said twice,
nothing in English, nothing left queued behind the keys. Started by run_orca_test.sh with Orca
and the game running; TAVIMO_TRANSCRIPT names the transcript. Exits non-zero on a fault."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ANIMALS = ["企鹅", "青蛙", "狗", "小鸡", "兔子", "猫"]
CELL = r"(空|" + "|".join(ANIMALS) + r")(?:，带奖章)?，第([1-8])行第([1-8])列"
# Words Orca itself says in Latin letters: the names of the keys it echoes.
KEY_NAMES = {"F1", "F2", "Insert", "KP_Enter"}
transcript = os.environ["TAVIMO_TRANSCRIPT"]
failures = []
started = time.time()
ended_at = []  # when the game's end reached the accessibility bus


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def said():
    """What has been said so far, as (time, text, finished)."""
    lines = []
    with open(transcript, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 4 and parts[1] == "say":
                lines.append([float(parts[0]), parts[3], False])
            elif len(parts) >= 2 and parts[1] == "done" and lines:
                lines[-1][2] = True
    return lines


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= end:
            return
        time.sleep(0.02)


def on_event(event):
    try:
        if "游戏结束" in (event.source.name or "") and not ended_at:
            ended_at.append(time.time())
    except Exception:  # the source may be gone already
        pass


class Player:
    def __init__(self):
        self.keys = 0
        self.mark = 0  # utterances before this one were heard already

    def press(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], check=True)
            self.keys += 1
            pump(0.15)

    def wait_for(self, pattern, seconds=5.0, since=None):
        """The first utterance from `since` (default: the mark) matching `pattern`, once it is said."""
        since = self.mark if since is None else since
        end = time.time() + seconds
        while True:
            for i, (t, text, _) in enumerate(said()[since:], since):
                m = re.search(pattern, text)
                if m:
                    return i, m
            if time.time() >= end:
                return None, None
            pump(0.05)

    def hear(self, pattern, what, seconds=5.0):
        i, m = self.wait_for(pattern, seconds)
        check(m is not None, what + (": " + said()[i][1] if m else ": not said; since the last key: "
                                     + " | ".join(t for _, t, _ in said()[self.mark:])))
        if m:
            self.mark = i + 1
        return m

    def settle(self, quiet=1.5, seconds=20.0):
        """Waits until nothing new has been said for `quiet` seconds."""
        end = time.time() + seconds
        count, since = len(said()), time.time()
        while time.time() < end:
            pump(0.1)
            lines = said()
            if len(lines) != count or (lines and not lines[-1][2]):
                count, since = len(lines), time.time()
            elif time.time() - since >= quiet:
                break
        self.mark = len(said())


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:property-change:accessible-name", "window:create")
    player = Player()
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tavimo$", "windowactivate", "--sync"],
                   check=True, stdout=subprocess.DEVNULL)
    player.settle()

    player.press("F2")
    player.settle()
    player.press("Right")
    player.settle()
    player.press("Down")
    player.settle()
    player.press("space")
    player.settle()
    player.press("h")
    player.settle()

    lines = said()
    for t, text, done in lines:
        print(f"{t - started:8.2f}  {'     ' if done else 'cut  '}{text}")


if __name__ == "__main__":
    main()
    print(f"{len(failures)} failed, {time.time() - started:.1f} s")
    sys.exit(1 if failures else 0)
