#!/usr/bin/python3
"""What a screen reader meets in the running game, read through AT-SPI: the window, the board's
table of named cells, the keyboard cursor as the focus, what the game announces, the About links.
Started by run_atspi_test.sh with the game already launched (fixed deal); exits non-zero on a fault."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ANIMALS = ["企鹅", "青蛙", "狗", "小鸡", "兔子", "猫"]
CELL_NAME = re.compile(r"^(空|(" + "|".join(ANIMALS) + r")(，带奖章)?)，第([1-8])行第([1-8])列$")
failures = []
events = []  # (kind, role, name) as they arrive


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(predicate, seconds=5.0):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        value = predicate()
        if value:
            return value
    return predicate()


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name or ""))
    except Exception:  # the source may be gone already
        pass


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == "tavimo":
            return app
    return None


def find(root, predicate, depth=6):
    if predicate(root):
        return root
    if depth == 0:
        return None
    for child in root:
        if child is not None:
            hit = find(child, predicate, depth - 1)
            if hit is not None:
                return hit
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def notices():
    return [name for kind, role, name in events if role == "notification" and kind.startswith("object:state-changed:showing")]


def main():
    app = wait_for(find_app, 15)
    check(app is not None, "the game is on the accessibility bus")
    if app is None:
        return
    for kind in ("focus:", "object:state-changed:focused", "object:state-changed:showing",
                 "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(on_event, kind)

    # The tree: a frame, holding the board as a table of 64 named cells.
    frame = wait_for(lambda: find(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME and o.name == "Tavimo", 1))
    check(frame is not None, "the main window is a frame named Tavimo")
    table = find(frame, lambda o: o.name == "棋盘")
    check(table is not None and table.childCount == 64 and table.getRole() == pyatspi.ROLE_PANEL,
          "the board is a panel of 64 cells (not a table, whose rows a reader reads whole)")
    grid = table.queryTable()
    check((grid.nRows, grid.nColumns) == (8, 8), "the table has 8 rows and 8 columns")
    first = grid.getAccessibleAt(0, 0)
    check(first.getRole() == pyatspi.ROLE_TABLE_CELL and first.name == "空，第1行第1列",
          "before a game a cell is named empty with its row and column: " + first.name)
    update = find(frame, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "更新")
    check(update is not None and update.description != "", "Update has a description")

    # A game by its key; the window must hold the keyboard.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tavimo$", "windowfocus", "--sync"],
                   check=True, stdout=subprocess.DEVNULL)
    keys("F2")
    dealt = wait_for(lambda: grid.getAccessibleAt(0, 0).name != "空，第1行第1列")
    check(dealt, "starting a game names the cells after their animals")
    names = [[grid.getAccessibleAt(r, c).name for c in range(8)] for r in range(8)]
    check(all(CELL_NAME.match(n) and not n.startswith("空") for row in names for n in row),
          "every cell is named by animal, row and column: " + names[2][3])
    check(all(CELL_NAME.match(names[r][c]).group(4, 5) == (str(r + 1), str(c + 1)) for r in range(8) for c in range(8)),
          "each name gives its own row and column")

    # The cursor is the focus: the first arrow shows it on row 1, column 1, then it moves.
    keys("Down", "Down", "Right")
    focused = wait_for(lambda: [n for kind, role, n in events if kind.startswith("focus") and role == "table cell"])
    check(bool(focused) and focused[-1] == names[1][1], "the focused cell after Down, Down, Right is row 2, column 2: "
          + (focused[-1] if focused else "none"))
    cell = grid.getAccessibleAt(1, 1)
    check(cell.getState().contains(pyatspi.STATE_FOCUSED), "that cell's state says it is focused")
    check(not grid.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_FOCUSED), "row 1, column 1 is not focused")

    # A refused swap is said: two neighbours in a row whose swap lines up nothing.
    kinds = [[CELL_NAME.match(n).group(2) for n in row] for row in names]

    def lines_through(board, r, c):
        k = board[r][c]
        run = lambda dr, dc: next((i for i in range(1, 8) if not (0 <= r + dr * i < 8 and 0 <= c + dc * i < 8
                                                                  and board[r + dr * i][c + dc * i] == k)), 8) - 1
        return run(0, -1) + run(0, 1) >= 2 or run(-1, 0) + run(1, 0) >= 2

    refused = None
    for c in range(7):
        board = [row[:] for row in kinds]
        board[1][c], board[1][c + 1] = board[1][c + 1], board[1][c]
        if kinds[1][c] != kinds[1][c + 1] and not lines_through(board, 1, c) and not lines_through(board, 1, c + 1):
            refused = c
            break
    check(refused is not None, "the deal has a refused swap in row 2")
    if refused is not None:
        keys(*(["Left"] * 8), *(["Right"] * refused), "space")
        check(wait_for(lambda: grid.getAccessibleAt(1, refused).getState().contains(pyatspi.STATE_SELECTED)),
              "Space on the cursor's cell makes it selected")
        keys("Right", "space")
        said = wait_for(lambda: [n for n in notices() if "不能交换" in n])
        check(bool(said), "a refused swap is announced: " + (said[0] if said else "nothing"))

    # A swap that stands is said with the progress it brings, once the lines are cleared: two
    # neighbours in a row, away from the row and column of the cell the refused swap left selected.
    selected = (1, refused + 1) if refused is not None else (-1, -1)
    stands = None
    for r in range(8):
        for c in range(7):
            board = [row[:] for row in kinds]
            board[r][c], board[r][c + 1] = board[r][c + 1], board[r][c]
            if (r != selected[0] and selected[1] not in (c, c + 1)
                    and (lines_through(board, r, c) or lines_through(board, r, c + 1))):
                stands = stands or (r, c)
    check(stands is not None, "the deal has a swap that stands")
    if stands is not None:
        keys(*(["Up"] * 8), *(["Left"] * 8), *(["Down"] * stands[0]), *(["Right"] * stands[1]), "space", "Right", "space")
        said = wait_for(lambda: [n for n in notices() if "进度" in n], 8)
        check(bool(said) and re.match("棋盘已停，消除.*只.*，进度", said[0]) is not None,
              "the rest is announced first, then what was cleared and the progress: " + (said[0] if said else "nothing"))
        changed = [n for kind, role, n in events if kind.endswith("accessible-name") and role == "table cell"]
        check(bool(changed), "the cells that changed say so: " + (changed[0] if changed else "no name change"))

    # Pause and resume are said.
    keys("p")
    check(bool(wait_for(lambda: [n for n in notices() if "游戏暂停" in n])), "the pause is announced")
    keys("p")
    check(bool(wait_for(lambda: [n for n in notices() if "游戏继续" in n])), "the resume is announced")

    # About: two links, reached by Tab.
    keys("F1")
    about = wait_for(lambda: find(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG and o.name == "关于", 2))
    check(about is not None, "F1 opens About as a dialog")
    if about is not None:
        links = []
        wait_for(lambda: links.extend(o for o in about if o is not None and o.getRole() == pyatspi.ROLE_LINK) or links)
        check(len(links) == 2, "About holds two links: " + ", ".join(link.name for link in links))
        check(all(link.getState().contains(pyatspi.STATE_FOCUSABLE) for link in links), "both links take the focus")
        check(all("press" in [link.queryAction().getName(i).lower() for i in range(link.queryAction().nActions)]
                  for link in links), "both links can be pressed")
        keys("Tab", "Tab")  # from the close button past the text to the first link
        check(bool(wait_for(lambda: links[0].getState().contains(pyatspi.STATE_FOCUSED))),
              "Tab reaches the home-page link")


if __name__ == "__main__":
    started = time.time()
    main()
    print(f"{len(failures)} failed, {time.time() - started:.1f} s")
    sys.exit(1 if failures else 0)
