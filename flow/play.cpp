// The player's input, on the program-wide state: presses, drags, the cursor, the hint, the pause;
// and what each hands out when it is done.
#include "flow/play.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "board/cells.h"
#include "board/hint.h"
#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/play_events.h"
#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "flow/third_panel.h"

namespace tavimo {

namespace {

PlayState& Play() { return Program.Play; }

// Calls of the road in nest (a drag's release presses, a pause's toggle resumes): only the
// outermost hands out, once it is done.
int entered = 0;

class Entry {
public:
    Entry() { ++entered; }
    ~Entry()
    {
        if (--entered == 0)
            HandOutPlay();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
};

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
    Happen({PlayEvent::Stuck});
}

// Why the board takes no presses now. Precondition: !BoardTakesPresses().
IgnoredBecause WhyNoPresses() { return Play().paused ? IgnoredBecause::Paused : IgnoredBecause::NoGame; }

PlayEvent::Kind EventOf(Press press)
{
    switch (press) {
    case Press::Selected: return PlayEvent::Selected;
    case Press::Swapped: return PlayEvent::Swapped;
    case Press::Refused: return PlayEvent::Refused;
    case Press::Ignored: break;
    }
    return PlayEvent::Ignored;
}

Press PressOn(int row, int col)
{
    if (!BoardTakesPresses()) {
        Happen({PlayEvent::Ignored, {row, col}, WhyNoPresses()});
        return Press::Ignored;
    }
    data& board = *Program.Board;
    const KindCounts before = board.cleared;
    const Press press = board.ClickCell(row, col);
    PlayEvent event{EventOf(press), {row, col}};
    if (press == Press::Ignored)
        event.because = IgnoredBecause::Falling; // the board takes presses only while at rest
    Happen(event);
    NoteClearedSince(before);
    DropStaleHint();
    return press;
}

void CursorShownAt()
{
    const PlayState& play = Play();
    Happen({PlayEvent::CursorMoved, {play.cursorRow, play.cursorCol}});
}

}  // namespace

void Happen(PlayEvent event) { Play().events.push_back(std::move(event)); }

void NoteClearedSince(const KindCounts& before)
{
    if (!Program.Board || Program.Board->cleared == before)
        return;
    PlayEvent event{PlayEvent::Cleared};
    for (int kind = 1; kind <= kKindCount; ++kind)
        event.counts[kind] = Program.Board->cleared[kind] - before[kind];
    Happen(event);
}

PlayOut PlayShown()
{
    const PlayState& play = Play();
    const data* board = Program.Board.get();
    PlayOut out;
    out.running = play.running;
    out.takesPresses = BoardTakesPresses();
    out.paused = play.paused;
    out.stuck = play.stuck;
    if (board && board->selRow != 0)
        out.selection = Cell{board->selRow, board->selCol};
    out.cursor = {play.cursorRow, play.cursorCol};
    out.cursorShown = play.cursorShown;
    out.hint = play.hint;
    out.drag = DragShown();
    out.board = board;
    out.step = Program.StepCount;
    out.progress = Program.Progress;
    if (play.secondsShown)
        out.timeSpoken = spoken::Time(*play.secondsShown);
    if (play.progressShown)
        out.progressSpoken = spoken::Progress(*play.progressShown);
    out.thirdPanel = ThirdPanel(play.paused, play.stuck, play.best, board != nullptr, play.start);
    if (!play.running)
        out.startHint = spoken::StartHint(play.start.key);
    out.start = play.start;
    out.events = play.events;
    return out;
}

void HandOutPlay()
{
    PlayOut out = PlayShown();
    Play().events.clear();
    Outlet.ShowPlay(out);
}

void NameStartWays(StartWays ways) { Play().start = std::move(ways); }

void TellBestTime(std::optional<int> seconds) { Play().best = seconds; }

bool BoardTakesPresses() { return Program.Board && Play().running && !Play().paused; }

void StartPlay()
{
    const Entry entry;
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
    Happen({PlayEvent::Started, {play.cursorRow, play.cursorCol}});
}

void Tick()
{
    const Entry entry;
    if (Play().paused)
        return; // the heartbeat is off; a tick that still comes changes nothing
    // The board comes to rest only at a game step; a press never makes a busy board ready.
    const bool wasBusy = Program.Board && !Program.Board->ready;
    Heartbeat();
    DropStaleHint();
    if (wasBusy && Program.Board->ready && Play().running)
        Happen({PlayEvent::CameToRest});
    if (wasBusy)
        TellIfStuck();
}

Press PressCell(int row, int col)
{
    const Entry entry;
    if (BoardTakesPresses())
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
    const Entry entry;
    if (!to || !DragEndsAt(from.row, from.col, to->row, to->col))
        return std::nullopt;
    return PressCell(to->row, to->col);
}

void DragMoves(Cell from, std::optional<Cell> over)
{
    const Entry entry;
    Play().drag = PlayState::Drag{from, over};
}

void EndDrag()
{
    const Entry entry;
    Play().drag.reset();
}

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

namespace {

// Forgets the mouse's hold, ending its drag if one was under way.
void DropMouse()
{
    const std::optional<PlayState::MouseHold> hold = std::exchange(Play().mouse, std::nullopt);
    if (hold && hold->dragging)
        EndDrag();
}

}  // namespace

std::optional<Press> MouseDown(int x, int y, int button, int held)
{
    // A second button pressed during a drag ends it: only a press of one button drags.
    DropMouse();
    if (held == button)
        Play().mouse = PlayState::MouseHold{x, y, button};
    if (const std::optional<Cell> cell = CellAtPixel(x, y))
        return PressCell(cell->row, cell->col);
    return std::nullopt;
}

void MouseMove(int x, int y, int held, int dragDistance)
{
    std::optional<PlayState::MouseHold>& hold = Play().mouse;
    if (!hold || !(held & hold->button))
        return;
    const std::optional<Cell> from = CellAtPixel(hold->x, hold->y);
    // Under way once it has gone the drag distance, or into another cell (where a release swaps).
    if (!hold->dragging && std::abs(x - hold->x) + std::abs(y - hold->y) < dragDistance && CellAtPixel(x, y) == from)
        return;
    hold->dragging = true;
    if (from)
        DragMoves(*from, CellAtPixel(x, y));
}

std::optional<Press> MouseUp(int x, int y, int button)
{
    const std::optional<PlayState::MouseHold> hold = Play().mouse;
    if (!hold || button != hold->button)
        return std::nullopt;
    DropMouse();
    const std::optional<Cell> from = CellAtPixel(hold->x, hold->y);
    if (!from)
        return std::nullopt;
    return ReleaseDrag(*from, CellAtPixel(x, y));
}

void MouseLost() { DropMouse(); }

void MoveCursor(int dRow, int dCol)
{
    const Entry entry;
    if (!BoardTakesPresses())
        return;
    PlayState& play = Play();
    if (play.cursorShown) {
        play.cursorRow = std::clamp(play.cursorRow + dRow, 1, kBoardSize);
        play.cursorCol = std::clamp(play.cursorCol + dCol, 1, kBoardSize);
    }
    play.cursorShown = true; // the first key shows where it is
    CursorShownAt();
}

Press CursorAct()
{
    const Entry entry;
    PlayState& play = Play();
    if (!BoardTakesPresses()) {
        Happen({PlayEvent::Ignored, {play.cursorRow, play.cursorCol}, WhyNoPresses()});
        return Press::Ignored;
    }
    if (!play.cursorShown) {
        play.cursorShown = true;
        // Pieces still falling are said as for any press; a board at rest only shows the cursor.
        const bool falling = !Program.Board->ready;
        Happen({PlayEvent::Ignored, {play.cursorRow, play.cursorCol}, falling ? IgnoredBecause::Falling : IgnoredBecause::CursorShown});
        CursorShownAt();
        return Press::Ignored;
    }
    return PressOn(play.cursorRow, play.cursorCol);
}

void ShowHint()
{
    const Entry entry;
    PlayState& play = Play();
    if (!BoardTakesPresses()) {
        // The hint still framed (under the pause's cover) is told again.
        if (play.hint)
            Happen({PlayEvent::HintShown, {play.hint->row1, play.hint->col1}, IgnoredBecause::NoGame, *play.hint});
        return;
    }
    // A busy board has gaps and will change by itself: no hint until it rests.
    if (!Program.Board->ready) {
        Happen({PlayEvent::HintIgnored, {}, IgnoredBecause::Falling});
    } else if (const std::optional<SwapHint> hint = FindHint(*Program.Board)) {
        play.hint = hint;
        play.hintBoard = Program.Board->cells;
        play.cursorRow = hint->row1;
        play.cursorCol = hint->col1;
        play.cursorShown = true;
        Happen({PlayEvent::HintShown, {hint->row1, hint->col1}, IgnoredBecause::NoGame, *hint});
    } else {
        play.hint.reset();
        TellIfStuck();
    }
    if (play.cursorShown)
        CursorShownAt(); // the cursor's cell has the focus, moved to the hint or not
}

void TogglePause()
{
    const Entry entry;
    if (Play().paused)
        Resume();
    else if (Program.Board && Play().running) {
        Play().paused = true;
        Play().drag.reset(); // the board takes no more presses, nor the release

        Outlet.SetHeartbeat(false);
        Outlet.SetBoardInput(false);
        Outlet.ShowPause(PauseShown::Paused);
        Happen({PlayEvent::Paused});
    }
}

void Resume()
{
    const Entry entry;
    if (!Play().paused)
        return;
    Play().paused = false;
    Outlet.ShowPause(PauseShown::Resumed);
    Happen({PlayEvent::Resumed});
    Outlet.SetBoardInput(true);
    Outlet.SetHeartbeat(true);
}

}  // namespace tavimo
