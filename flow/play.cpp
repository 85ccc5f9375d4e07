// The player's input, on the program-wide state: presses, drags, the cursor, the hint, the pause.
#include "flow/play.h"

#include <algorithm>

#include "board/hint.h"
#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/program.h"

namespace tavimo {

namespace {

PlayState& Play() { return Program.Play; }

// The hint goes as soon as the board is not the one it was found on: by a swap, a clearing, a
// new game, whatever the move.
void DropStaleHint()
{
    PlayState& play = Play();
    if (play.hint && (!Program.Board || !Program.Board->ready || Program.Board->cells != play.hintBoard))
        play.hint.reset();
}

// Tells the board stuck when at rest, in play, with no swap left.
void TellIfStuck()
{
    if (!BoardTakesPresses() || !Program.Board->ready || FindHint(*Program.Board))
        return;
    Play().stuck = true;
    Outlet.ShowStuck();
}

Press PressOn(int row, int col)
{
    if (!BoardTakesPresses())
        return Press::Ignored;
    const Press press = Program.Board->ClickCell(row, col);
    DropStaleHint();
    return press;
}

}  // namespace

bool BoardTakesPresses() { return Program.Board && Play().running && !Play().paused; }

void StartPlay()
{
    PlayState& play = Play();
    if (play.paused) {
        play.paused = false;
        Outlet.ShowPause(PauseShown::Ended);
    }
    play.hint.reset();
    play.stuck = false;
    play.drag.reset(); // the old board's press
    StartGame();
    TellIfStuck(); // a new board may have no swap at all
}

void Tick()
{
    if (Play().paused)
        return; // the heartbeat is off; a tick that still comes changes nothing
    // The board comes to rest only at a game step; a press never makes a busy board ready.
    const bool wasBusy = Program.Board && !Program.Board->ready;
    Heartbeat();
    DropStaleHint();
    if (wasBusy)
        TellIfStuck();
}

Press PressCell(int row, int col)
{
    if (!BoardTakesPresses())
        return Press::Ignored;
    Play().cursorShown = false; // until the next cursor key
    return PressOn(row, col);
}

bool DragEndsAt(int fromRow, int fromCol, int toRow, int toCol)
{
    if (!BoardTakesPresses() || (fromRow == toRow && fromCol == toCol))
        return false;
    const data& board = *Program.Board;
    return board.ready && board.selRow == fromRow && board.selCol == fromCol && board.IsSwapPress(toRow, toCol);
}

std::optional<Press> ReleaseDrag(Cell from, std::optional<Cell> to)
{
    if (!to || !DragEndsAt(from.row, from.col, to->row, to->col))
        return std::nullopt;
    return PressCell(to->row, to->col);
}

void DragMoves(Cell from, std::optional<Cell> over) { Play().drag = PlayState::Drag{from, over}; }

void EndDrag() { Play().drag.reset(); }

DragMarks DragShown()
{
    const std::optional<PlayState::Drag>& drag = Play().drag;
    if (!drag || !BoardTakesPresses())
        return {};
    const data& board = *Program.Board;
    const Cell from = drag->from;
    if (!board.ready || board.selRow != from.row || board.selCol != from.col)
        return {}; // a press ignored, or one that swapped: this drag does nothing
    DragMarks marks{from, std::nullopt};
    if (drag->over && DragEndsAt(from.row, from.col, drag->over->row, drag->over->col))
        marks.target = drag->over;
    return marks;
}

void MoveCursor(int dRow, int dCol)
{
    if (!BoardTakesPresses())
        return;
    PlayState& play = Play();
    if (play.cursorShown) {
        play.cursorRow = std::clamp(play.cursorRow + dRow, 1, kBoardSize);
        play.cursorCol = std::clamp(play.cursorCol + dCol, 1, kBoardSize);
    }
    play.cursorShown = true; // the first key shows where it is
}

Press CursorAct()
{
    if (!BoardTakesPresses())
        return Press::Ignored;
    PlayState& play = Play();
    if (!play.cursorShown) {
        play.cursorShown = true;
        return Press::Ignored;
    }
    return PressOn(play.cursorRow, play.cursorCol);
}

void ShowHint()
{
    // A busy board has gaps and will change by itself: no hint until it rests.
    if (!BoardTakesPresses() || !Program.Board->ready)
        return;
    PlayState& play = Play();
    const std::optional<SwapHint> hint = FindHint(*Program.Board);
    if (!hint) {
        play.hint.reset();
        TellIfStuck();
        return;
    }
    play.hint = hint;
    play.hintBoard = Program.Board->cells;
    play.cursorRow = hint->row1;
    play.cursorCol = hint->col1;
    play.cursorShown = true;
}

void TogglePause()
{
    if (Play().paused)
        Resume();
    else if (Program.Board && Play().running) {
        Play().paused = true;
        Play().drag.reset(); // the board takes no more presses, nor the release

        Outlet.SetHeartbeat(false);
        Outlet.SetBoardInput(false);
        Outlet.ShowPause(PauseShown::Paused);
    }
}

void Resume()
{
    if (!Play().paused)
        return;
    Play().paused = false;
    Outlet.ShowPause(PauseShown::Resumed);
    Outlet.SetBoardInput(true);
    Outlet.SetHeartbeat(true);
}

}  // namespace tavimo
