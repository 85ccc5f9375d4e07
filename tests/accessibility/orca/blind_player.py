#!/usr/bin/python3
"""A blind player: plays the running game (seed 7) to its end knowing only what Orca says, with
real key presses, and checks the transcript: what must be said, in order, nothing said twice,
nothing in English, nothing left queued behind the keys. It hears as a person does: a word only
once espeak-ng, at the rate Orca asked for, has got that far into the utterance, and not at all
if the utterance was cut before it. In play it acts as soon as it has heard what it needs, and its
next key cuts the rest: as a practised player, it does not wait for what tells it nothing new (the
hint said where the partner is, so the selection and the swap follow it at once), and checks from
the transcript afterwards that those were said, heard or cut by its own next key. Started by run_orca_test.sh with Orca and the game running;
TAVIMO_TRANSCRIPT names the transcript, TAVIMO_ORCA_LOG Orca's debug log. Exits non-zero on a fault."""
import array
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ANIMALS = ["企鹅", "青蛙", "狗", "小鸡", "兔子", "猫"]
CELL = r"(空|" + "|".join(ANIMALS) + r")(?:,带奖章)?,第([1-8])行第([1-8])列"
# The hint: the way to the partner (with the steps when more than one), and its animal.
WAYS = {"上": "Up", "下": "Down", "左": "Left", "右": "Right"}
COUNTS = {"两": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7}
HINT = r"往([上下左右])(?:([两三四五六七])格)?,(" + "|".join(ANIMALS) + r")"
# Latin letters that may be heard: the window's name, and the keys Orca echoes by their names.
LATIN_ALLOWED = re.compile(r"\bTavimo\b|\bF[12]\b|\bCtrl\b")
# What Orca says as it echoes a key the player pressed.
KEY_ECHO = re.compile(r"^(空格|返回键|[A-Za-z]|F[0-9]{1,2})$")
transcript = os.environ["TAVIMO_TRANSCRIPT"]
failures = []
started = time.time()
ended_at = []  # when the end's box reached the accessibility bus


def check(ok, what, quiet=False):
    """Quiet: only a failure is printed (what is checked at every move)."""
    if not ok or not quiet:
        print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def said():
    """What has been said so far, as [time, text, finished, rate] (Orca's commas and full stops as
    it hands them to speech: ASCII)."""
    lines = []
    with open(transcript, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 4 and parts[1] == "say":
                lines.append([float(parts[0]), parts[3], False, parts[4] if len(parts) >= 5 else "170"])
            elif len(parts) >= 2 and parts[1] == "done" and lines:
                lines[-1][2] = True
    return lines


def handed_to_speech():
    """What Orca handed to speech so far, as [time, text], from its debug log: an utterance cut by
    the next key before its voice began is here and not in the transcript. Commas as in the
    transcript."""
    lines = []
    midnight = time.mktime(time.localtime()[:3] + (0, 0, 0, 0, 0, -1))
    with open(os.environ["TAVIMO_ORCA_LOG"], encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{", line)
            if m:
                t = midnight + int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
                if t > time.time() + 3600:  # said before midnight
                    t -= 86400
                lines.append([t, m.group(4).replace("，", ",").strip()])
    return lines


_sound_ends = {}


def sound_end(text, rate):
    """Seconds from the start of `text` to the end of its last sound, as the transcript's voice
    (speak_to_transcript.sh) says it: when its last word has been heard."""
    key = (text, rate)
    if key not in _sound_ends:
        wav = subprocess.run(["espeak-ng", "-v", "cmn", "-s", rate, "--stdin", "--stdout"], input=text.encode(),
                             capture_output=True, check=True).stdout[44:]
        samples = array.array("h", wav[:len(wav) // 2 * 2])
        last = next((i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > 300), 0)
        _sound_ends[key] = last / 22050  # 16-bit mono at 22050 Hz
    return _sound_ends[key]


def heard_at(lines, i, end):
    """When utterance `i` of `lines` has been heard up to character `end`, or None if it was cut
    before that (the next utterance began first)."""
    t0, text, _, rate = lines[i]
    at = t0 + sound_end(text[:end], rate)
    if i + 1 < len(lines) and lines[i + 1][0] < at:
        return None
    return at


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= end:
            return
        time.sleep(0.02)


def on_window(event):
    try:
        if event.source.getRole() == pyatspi.ROLE_ALERT and not ended_at:
            ended_at.append(time.time())
    except Exception:  # the source may be gone already
        pass


class Player:
    def __init__(self):
        self.keys = 0
        self.mark = 0  # utterances before this one were heard already
        self.pressed = []  # (time, key, utterances said before it)

    def press(self, *names):
        for name in names:
            self.pressed.append((time.time(), name, len(said())))
            subprocess.run(["xdotool", "key", name], check=True)
            self.keys += 1
            pump(0.12)

    def press_twice(self, name):
        """The key twice in quick succession, as a screen reader's double press."""
        self.pressed.append((time.time(), name, len(said())))
        subprocess.run(["xdotool", "key", name, name], check=True)
        self.keys += 2
        pump(0.12)

    def since_mark(self):
        return [line[1] for line in said()[self.mark:]]

    def wait_for(self, pattern, seconds=5.0):
        """The first utterance from the mark in which `pattern` is heard, as (index, match), once
        it has been heard: speech that was cut before it does not count."""
        end = time.time() + seconds
        while True:
            lines = said()
            waiting = False
            for i in range(self.mark, len(lines)):
                m = re.search(pattern, lines[i][1])
                if not m:
                    continue
                at = heard_at(lines, i, m.end())
                if at is None:
                    continue  # cut off before it got there
                if time.time() >= at:
                    return i, m
                waiting = True
                break
            if time.time() >= end and not waiting:
                return None, None
            pump(0.02)

    def hear(self, pattern, what, seconds=5.0, quiet=False):
        """Checks that `pattern` is heard from the mark on, and moves the mark past it. Quiet: only
        a failure is printed (what is checked at every move)."""
        i, m = self.wait_for(pattern, seconds)
        if m is None or not quiet:
            check(m is not None, what + (": " + said()[i][1] if m else ": not heard; since the mark: "
                                         + " | ".join(self.since_mark())))
        if m:
            self.mark = i + 1
        return m

    def settle(self, quiet=1.0, seconds=20.0):
        """Waits until nothing new has been said for `quiet` seconds and speech is done."""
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

    def skip(self):
        self.mark = len(said())


def hint_of(m):
    """The key to press, how many times, and the partner's animal, from a HINT match."""
    return WAYS[m.group(1)], COUNTS.get(m.group(2), 1), m.group(3)


def cells_in(text):
    return [(m.group(1), int(m.group(2)), int(m.group(3))) for m in re.finditer(CELL, text)]


def main():
    pyatspi.Registry.registerEventListener(on_window, "window:activate", "window:create")
    p = Player()
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tavimo$", "windowactivate", "--sync"],
                   check=True, stdout=subprocess.DEVNULL)
    # The window before any game: how to start one.
    p.hear(r"Tavimo", "the window is named as it comes up")
    p.hear(r"按 F2 开始", "before a game, the window says how to start one")
    p.settle()

    # F2: a game, where the cursor starts, then the board and its keys (cut short by the next key).
    p.press("F2")
    start = p.mark
    p.hear(r"新游戏,光标在 " + CELL, "F2 says the game started and the cursor's starting cell")
    # Heard as far as the first key; what follows is there for whoever listens on.
    keys = p.hear(r"方向键 移动光标", "the board's description teaches the keys", seconds=15)
    check(keys is not None and re.search(r"空格 或 回车.*H 提示.*Ctrl 加 H", keys.string) is not None,
          "all of them, Space, H and Ctrl+H among them")
    check(any(text.startswith("棋盘") for _, text, *_ in said()[start:]), "the board takes the focus and is named")
    pump(1.0)

    # Row 1, cell by cell: one name per move. Up and Down speak one cell, not a row.
    row = {}
    p.press("Right")  # the first arrow shows the cursor where it is
    m = p.hear(CELL, "the first arrow tells the cursor's cell")
    if m:
        row[int(m.group(3))] = m.group(1)
    for col in range(2, 9):
        # Heard as far as the animal, which is what the walk is for; the place is said after it.
        p.press("Right")
        m = p.hear(r"^(" + "|".join(ANIMALS) + ")", f"Right speaks the cell reached, column {col}")
        if m:
            if f"第1行第{col}列" not in m.string:
                check(False, f"the cell reached is column {col}: {m.string}")
            row[col] = m.group(1)
    p.settle()
    for key, target in (("Down", "第2行第8列"), ("Up", "第1行第8列")):
        before = len(said())
        p.press(key)
        p.hear(target, f"{key} speaks the cell reached")
        p.settle()
        heard = [c for _, text, *_ in said()[before:] for c in cells_in(text)]
        check(len(heard) == 1, f"{key} speaks one cell, not the row: {heard}")

    # A refused swap: two equal animals of row 1 (six kinds in eight cells: there are two).
    pair = next(((a, b) for a in range(1, 9) for b in range(a + 1, 9) if row.get(a) and row.get(a) == row.get(b)), None)
    check(pair is not None, f"row 1 has two equal animals: {row}")
    if pair:
        a, b = pair
        p.press(*(["Left"] * (8 - a)))
        p.settle()
        p.press("space")
        p.hear(r"已选中", "Space selects the cursor's cell and says so")
        p.settle()
        p.press(*(["Right"] * (b - a)))
        p.settle()
        before = len(said())
        p.press("space")
        p.hear(r"不能交换", "Space on a swap lining up nothing says it is refused")
        p.settle()
        check(any("已选中" in text for _, text, *_ in said()[before:]), "and that the second cell is selected now")

    # The hint: the way from the cursor's cell to the partner, then the partner's animal; the
    # cursor goes to the first cell, said after it. The first one is heard to its end.
    progress = []
    p.press("h")
    h_key_at = p.pressed[-1][0]
    hint_i, m = p.wait_for(HINT, seconds=5)
    check(m is not None, "H says the way to the partner and its animal" + (": " + m.string if m else ""))
    if m:
        p.mark = hint_i + 1
        p.hear(r"^" + CELL + r".*,提示", "the cursor is on the hint's first cell, marked as hinted")
        check(len(cells_in(m.group(0))) == 0, "the hint names no cell the focus line says: " + m.string)
    p.settle()
    moves = 0
    play_started = time.time()
    during_fall = []
    status_asked = paused = falling_asked = False
    steps_time = {"H": [], "keys": [], "rest": []}  # per move: H to the hint heard, the keys, Space to 棋盘已停 heard
    h_at = None
    while m and moves < 150 and not ended_at:
        way, steps, animal = hint_of(m)
        if h_at is not None:
            steps_time["H"].append(time.time() - h_at)
        # Played as a practised player does: the hint told where the partner is, so the selection,
        # the way there and the swap follow at once, each key cutting the echo of the one before.
        # What was said meanwhile is checked afterwards.
        first_key = len(p.pressed)
        p.press("space", *[way] * steps, "space")
        swap_at = time.time()
        steps_time["keys"].append(swap_at - p.pressed[first_key][0])
        select_at, arrive_at = p.pressed[first_key][0], p.pressed[first_key + steps][0]
        moves += 1
        if moves >= 2 and not falling_asked:
            p.press("h")  # the swap has made the board busy: a key now meets falling pieces
            p.hear(r"^通知 还在落下.?$", "H while pieces fall gets one short word")
            falling_asked = True
        i, rest = p.wait_for(r"^通知 棋盘已停|游戏结束", seconds=20)
        if rest is None:
            check(False, "the board comes to rest after a swap from the hint: " + " | ".join(p.since_mark()))
            break
        steps_time["rest"].append(time.time() - swap_at)
        # What the keys were told, said or cut by the next key: the selection, then the partner's
        # cell, the hint's way from the first cell (its place from the focus line after H, when
        # that was said before Space), holding the animal the hint named.
        lines = said()
        told = [(t, text) for t, text in handed_to_speech() if h_key_at <= t < lines[i][0]]
        first = next((cells_in(text)[0] for t, text in told if t < select_at and re.match(r"^" + CELL, text)), None)
        reached = [(t, text) for t, text in told if t >= arrive_at and re.match(r"^" + CELL, text)]
        selected = [t for t, text in told if t >= select_at and "已选中" in text]
        if not check(bool(selected) and bool(reached) and selected[0] <= reached[-1][0],
                     f"move {moves}: Space selects the hint's first cell, said before the partner's cell: "
                     + " | ".join(text for _, text in told), quiet=True):
            break
        partner = cells_in(reached[-1][1])[0]
        dr, dc = {"Up": (-1, 0), "Down": (1, 0), "Left": (0, -1), "Right": (0, 1)}[way]
        want = (first[1] + dr * steps, first[2] + dc * steps) if first else partner[1:]
        if not check(partner[0] == animal and partner[1:] == want,
                     f"move {moves}: the arrow reaches the partner, a {animal} at {want}: {reached[-1][1]}", quiet=True):
            break
        if rest.group(0) == "游戏结束":
            break
        p.mark = i + 1
        # Between the swap and the rest, only an answer to a key.
        during_fall += [line[1] for line in lines[hint_i + 1:i] if line[0] >= swap_at and line[1].startswith("通知")
                        and "还在落下" not in line[1]]
        told = re.search(r"进度([零一二三四五六七八九十百]+)", rest.string)
        if told:
            progress.append(told.group(1))
        else:
            check(False, "the rest says the progress: " + rest.string)
        if not paused:
            check(re.search(r"^通知 棋盘已停,消除[^.]*只", rest.string) is not None,
                  "the rest says first that the board rests, then what was cleared: " + rest.string)
            p.press("p")
            p.hear(r"游戏暂停", "P pauses and says so")
            p.press("p")
            p.hear(r"游戏继续", "P again resumes and says so")
            paused = True
        if not status_asked and moves >= 3:
            p.settle()
            p.press_twice("Insert+KP_Enter")
            p.hear(r"耗时 \d+ 秒", "Orca's status-bar command reads the time")
            p.hear(r"进度百分之", "and the progress")
            status_asked = True
        h_at = time.time()
        p.press("h")
        h_key_at = p.pressed[-1][0]
        hint_i, m = p.wait_for(HINT + r"|死局", seconds=10)
        if not m:
            check(False, "H at rest says the hint: " + " | ".join(p.since_mark()))
        elif "死局" in m.group(0):
            check(False, "the seed's game never gets stuck with the hint's swaps")
            break
        p.skip()
    play_seconds = time.time() - play_started
    check(not during_fall, f"nothing is said while pieces fall unless asked: {during_fall[:5]}")
    check(len(set(progress)) == len(progress), f"each clearing's progress is said once: {progress}")

    # The end: said once, with the time, within a second; a new best after it, not before.
    p.hear(r"游戏结束", "the end of the game is said", seconds=20)
    p.settle(quiet=2.0)
    lines = said()
    end_lines = [(t, text) for t, text, *_ in lines if "游戏结束" in text or "共用时" in text]
    check(len([1 for _, text in end_lines if "共用时" in text]) == 1, f"the end's time is said once: {end_lines}")
    if ended_at and end_lines:
        # About a second on a quiet machine; the bound leaves room for a busy one, and still
        # fails an end said after a backlog of notices.
        check(end_lines[0][0] - ended_at[0] < 2.5,
              f"the end is said within moments of it: {end_lines[0][0] - ended_at[0]:.2f} s")
    best = [i for i, (_, text, *_) in enumerate(lines) if "新的最佳时间" in text]
    first_end = next((i for i, (_, text, *_) in enumerate(lines) if "共用时" in text), None)
    check(len(best) == 1 and first_end is not None and best[0] >= first_end, "the new best is said once, after the end")
    p.press("Return")
    p.settle()

    # The whole transcript: nothing in English or spelled out, nothing said twice in a row,
    # nothing left queued behind the keys.
    lines = said()
    english = [text for _, text, *_ in lines if re.search(r"[A-Za-z]{2,}", LATIN_ALLOWED.sub("", text))]
    check(not english, f"nothing is said in English: {english[:5]}")
    spelled = [text for _, text, *_ in lines if re.search(r"冒号|百分号|减|斜杠|加号", text)]
    check(not spelled, f"no symbol is read out by name: {spelled[:5]}")
    # Orca's echo of a key pressed twice is said twice, rightly: only the game's words count.
    twice = [a[1] for a, b in zip(lines, lines[1:]) if a[1] == b[1] and b[0] - a[0] < 2 and not re.search(CELL, a[1])
             and not KEY_ECHO.match(a[1])]
    check(not twice, f"nothing is said twice in a row: {twice[:5]}")
    behind = [text for t, text, *_ in lines if t > p.pressed[-1][0] + 5]
    check(not behind, f"nothing is still being said 5 s after the last key: {behind[:5]}")

    mean = {k: sum(v) / max(len(v), 1) for k, v in steps_time.items()}
    print(f"\n{moves} moves, {p.keys} keys, {time.time() - started:.0f} s; in play {play_seconds:.0f} s, "
          f"{play_seconds / max(moves, 1):.1f} s a move (H to the hint heard {mean['H']:.1f} s, Space, the way and "
          f"Space {mean['keys']:.1f} s, the fall and 棋盘已停 heard {mean['rest']:.1f} s); the transcript:")
    for t, text, done, _ in lines:
        print(f"{t - started:8.2f}  {'     ' if done else 'cut  '}{text}")


if __name__ == "__main__":
    try:
        main()
    finally:
        print(f"{len(failures)} failed, {time.time() - started:.1f} s")
    sys.exit(1 if failures else 0)
