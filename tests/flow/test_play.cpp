// The player's input through flow/play: presses, drags, the cursor, the hint, the pause, a stuck board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/hint.h"
#include "flow/play.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::NoLinesWith;
using testing::RecordingOutlet;
using testing::SetRows;
using testing::kStuck;
using testing::kSwapBoard;
using Calls = std::vector<std::string>;

class Play : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.SeedOverride = 5;
        StartPlay();
        Rest(kSwapBoard);
    }
    void TearDown() override { ResetProgram(); }

    // The board in play becomes `rows`, at rest, nothing selected.
    static void Rest(const BoardRows& rows)
    {
        SetRows(*Program.Board, rows);
        Program.Board->ready = true;
        Program.Board->selRow = 0;
    }
    // Ticks until the next game step has been taken.
    static void Step()
    {
        const int steps = Program.StepCount;
        while (Program.StepCount == steps)
            Tick();
    }

    const PlayState& play = Program.Play;
};

TEST_F(Play, APressSaysWhatItDid)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before; // presses made first
        std::pair<int, int> press;
        Press result;
        int selRow, selCol; // the selection after it (row 0: none)
    };
    const Case cases[] = {
        {"first press selects", {}, {5, 1}, Press::Selected, 5, 1},
        {"off the selection's lines selects", {{5, 1}}, {6, 2}, Press::Selected, 6, 2},
        {"the selected cell again keeps it", {{5, 1}}, {5, 1}, Press::Selected, 5, 1},
        {"a swap that lines up stands", {{5, 1}}, {5, 4}, Press::Swapped, 0, 1},
        {"a swap that lines up nothing is refused", {{5, 1}}, {5, 2}, Press::Refused, 5, 2},
        {"a far swap down a column is refused too", {{1, 1}}, {8, 1}, Press::Refused, 8, 1},
        {"a busy board takes nothing", {{5, 1}, {5, 4}}, {2, 2}, Press::Ignored, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rest(kSwapBoard);
        for (auto [row, col] : c.before)
            PressCell(row, col);
        EXPECT_EQ(PressCell(c.press.first, c.press.second), c.result);
        EXPECT_EQ(Program.Board->selRow, c.selRow);
        if (c.selRow != 0) {
            EXPECT_EQ(Program.Board->selCol, c.selCol);
        }
    }
}

TEST_F(Play, NoGameAPausedGameOrAnEndedOneTakesNoPressOrKey)
{
    const auto expectDeaf = [&] {
        const CellValues cells = Program.Board ? Program.Board->cells : CellValues{};
        EXPECT_FALSE(BoardTakesPresses());
        EXPECT_EQ(PressCell(5, 1), Press::Ignored);
        MoveCursor(0, 1);
        EXPECT_FALSE(play.cursorShown);
        EXPECT_EQ(CursorAct(), Press::Ignored);
        ShowHint();
        EXPECT_FALSE(play.hint);
        if (Program.Board) {
            EXPECT_EQ(Program.Board->selRow, 0);
            EXPECT_EQ(Program.Board->cells, cells);
        }
    };
    {
        SCOPED_TRACE("paused");
        TogglePause();
        expectDeaf();
        TogglePause();
        EXPECT_TRUE(BoardTakesPresses());
    }
    {
        SCOPED_TRACE("ended");
        Program.Progress = 101;
        Step();
        expectDeaf();
    }
    {
        SCOPED_TRACE("no game");
        ResetProgram();
        expectDeaf();
    }
}

TEST_F(Play, TheCursorShowsFirstThenMovesAndKeepsOnTheBoard)
{
    EXPECT_FALSE(play.cursorShown);
    MoveCursor(0, +1); // the first key only shows where it is
    EXPECT_TRUE(play.cursorShown);
    EXPECT_EQ(std::pair(play.cursorRow, play.cursorCol), std::pair(1, 1));
    const std::pair<int, int> moves[] = {{0, +1}, {+1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}};
    const std::pair<int, int> reached[] = {{1, 2}, {2, 2}, {2, 1}, {2, 1}, {1, 1}, {1, 1}};
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        MoveCursor(moves[i].first, moves[i].second);
        EXPECT_EQ(std::pair(play.cursorRow, play.cursorCol), reached[i]) << "move " << i;
    }
    for (int i = 0; i < 10; ++i)
        MoveCursor(+1, +1);
    EXPECT_EQ(std::pair(play.cursorRow, play.cursorCol), std::pair(8, 8));
}

TEST_F(Play, ActingPressesTheCursorsCellAndAMousePressHidesTheCursor)
{
    EXPECT_EQ(CursorAct(), Press::Ignored) << "a hidden cursor is shown first";
    EXPECT_TRUE(play.cursorShown);
    EXPECT_EQ(Program.Board->selRow, 0);
    for (int i = 0; i < 4; ++i)
        MoveCursor(+1, 0);
    EXPECT_EQ(CursorAct(), Press::Selected);
    EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(5, 1));
    EXPECT_TRUE(play.cursorShown) << "a key's press keeps the cursor";

    EXPECT_EQ(PressCell(5, 4), Press::Swapped);
    EXPECT_FALSE(play.cursorShown) << "the mouse's press hides it until the next cursor key";
    EXPECT_EQ(std::pair(play.cursorRow, play.cursorCol), std::pair(5, 1)) << "where it was";
}

TEST_F(Play, HintMarksASwapAndPutsTheCursorOnItsFirstCell)
{
    ShowHint();
    ASSERT_TRUE(play.hint);
    EXPECT_EQ(play.hint, FindHint(*Program.Board));
    EXPECT_TRUE(play.cursorShown);
    EXPECT_EQ(std::pair(play.cursorRow, play.cursorCol), std::pair(play.hint->row1, play.hint->col1));
    EXPECT_EQ(CursorAct(), Press::Selected);
    EXPECT_TRUE(play.hint) << "a selection leaves the board as it was";
}

TEST_F(Play, TheHintGoesWhenTheBoardChangesByAnyMove)
{
    struct Case {
        const char* name;
        void (*move)();
        bool kept;
    };
    const Case cases[] = {
        {"a refused swap puts the pieces back", [] { PressCell(5, 1); PressCell(5, 2); }, true},
        {"a mouse swap", [] { PressCell(5, 1); PressCell(5, 4); }, false},
        {"a drag's swap", [] { PressCell(5, 1); ReleaseDrag({5, 1}, Cell{5, 4}); }, false},
        {"a key's swap", [] {
             MoveCursor(0, 0); // shows the cursor where the hint put it
             while (Program.Play.cursorRow != 5 || Program.Play.cursorCol != 1)
                 MoveCursor(Program.Play.cursorRow < 5 ? 1 : Program.Play.cursorRow > 5 ? -1 : 0, Program.Play.cursorCol > 1 ? -1 : 0);
             CursorAct();
             MoveCursor(0, 3);
             CursorAct();
         }, false},
        {"a new game", [] { StartPlay(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rest(kSwapBoard);
        ShowHint();
        ASSERT_TRUE(play.hint);
        c.move();
        EXPECT_EQ(play.hint.has_value(), c.kept);
    }
}

TEST_F(Play, NoHintOnABusyBoard)
{
    PressCell(5, 1);
    PressCell(5, 4);
    ASSERT_FALSE(Program.Board->ready);
    ShowHint();
    EXPECT_FALSE(play.hint);
    EXPECT_FALSE(play.cursorShown);
}

TEST_F(Play, ADragEndsAsAPressOnlyAlongTheSelectedCellsLines)
{
    PressCell(5, 1);
    EXPECT_TRUE(DragEndsAt(5, 1, 5, 4)) << "along its row";
    EXPECT_TRUE(DragEndsAt(5, 1, 1, 1)) << "along its column";
    EXPECT_FALSE(DragEndsAt(5, 1, 5, 1)) << "released where pressed: that press alone";
    EXPECT_FALSE(DragEndsAt(5, 1, 6, 2)) << "off its lines: the piece stays selected";
    EXPECT_FALSE(DragEndsAt(6, 1, 6, 4)) << "from a cell the press did not leave selected";
    PressCell(5, 4); // a swap: the board is busy
    EXPECT_FALSE(DragEndsAt(5, 4, 5, 1));
    Rest(kSwapBoard);
    PressCell(5, 1);
    TogglePause();
    EXPECT_FALSE(DragEndsAt(5, 1, 5, 4)) << "nothing while paused";
}

// A release is one decision, made in the core: a press on the release's cell where the drag
// counts as one, otherwise no press at all (not even an ignored one, which would be said).
TEST_F(Play, ADragReleaseIsAPressOnlyWhereTheDragCounts)
{
    struct Case { const char* what; Cell from; std::optional<Cell> to; std::optional<Press> press; };
    const Case cases[] = {
        {"along its row, lining up three", {5, 1}, Cell{5, 4}, Press::Swapped},
        {"along its row, lining up nothing", {5, 1}, Cell{5, 2}, Press::Refused},
        {"back on the pressed cell", {5, 1}, Cell{5, 1}, std::nullopt},
        {"off its lines", {5, 1}, Cell{6, 2}, std::nullopt},
        {"off the board", {5, 1}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Rest(kSwapBoard);
        PressCell(c.from.row, c.from.col);
        EXPECT_EQ(ReleaseDrag(c.from, c.to), c.press) << c.what;
        if (!c.press) {
            EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(5, 1)) << c.what << ": the piece stays selected";
        }
    }
    PressCell(5, 1);
    PressCell(5, 4); // a swap: the board is busy
    EXPECT_EQ(ReleaseDrag({5, 4}, Cell{5, 1}), std::nullopt) << "while pieces fall";
}

// A drag under way shows its pressed piece while a release could still swap it, and the cell
// under the pointer only where a release would swap: the rule of DragEndsAt, not a second one.
TEST_F(Play, ADragShowsItsPieceAndACellOnlyWhereAReleaseWouldSwap)
{
    EXPECT_EQ(DragShown(), DragMarks{}) << "no drag";
    PressCell(5, 1);
    struct Case { const char* what; std::optional<Cell> over; std::optional<Cell> target; };
    const Case cases[] = {
        {"along its row", Cell{5, 4}, Cell{5, 4}},
        {"along its column", Cell{1, 1}, Cell{1, 1}},
        {"back on the pressed cell", Cell{5, 1}, std::nullopt},
        {"off its lines", Cell{6, 2}, std::nullopt},
        {"off the board", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        DragMoves({5, 1}, c.over);
        EXPECT_EQ(DragShown(), (DragMarks{Cell{5, 1}, c.target})) << c.what;
        if (c.over) {
            EXPECT_EQ(DragEndsAt(5, 1, c.over->row, c.over->col), c.target.has_value()) << c.what;
        }
    }
    EndDrag();
    EXPECT_EQ(DragShown(), DragMarks{}) << "released";

    DragMoves({6, 1}, Cell{6, 4});
    EXPECT_EQ(DragShown(), DragMarks{}) << "from a cell its press did not leave selected";

    // Whatever ends what the press began ends what the drag shows.
    const auto dragging = [] {
        Rest(kSwapBoard);
        PressCell(5, 1);
        DragMoves({5, 1}, Cell{5, 4});
        return DragShown() != DragMarks{};
    };
    ASSERT_TRUE(dragging());
    PressCell(5, 4); // the swap, by a key or a screen reader while the mouse is held
    EXPECT_EQ(DragShown(), DragMarks{}) << "a busy board";
    ASSERT_TRUE(dragging());
    TogglePause();
    EXPECT_EQ(DragShown(), DragMarks{}) << "paused";
    TogglePause();
    EXPECT_FALSE(play.drag) << "the pause ended the drag: its release is never seen";
    ASSERT_TRUE(dragging());
    StartPlay();
    EXPECT_FALSE(play.drag) << "a new game";
}

// The mouse as the front end passes it on: a hold becomes a drag once it has gone the drag
// distance or into another cell, only for the button that was pressed alone.
TEST_F(Play, TheMouseHoldBecomesADragPastTheDistanceOrIntoAnotherCell)
{
    constexpr int kLeft = 1, kRight = 2, kDistance = 10;
    struct Case { const char* what; int toX; std::optional<Cell> target; bool dragging; };
    // Pressed at (25, 225), in cell (5, 1); moved along row 5.
    const Case cases[] = {
        {"a wobble inside its cell", 34, std::nullopt, false},
        {"the drag distance, in its cell", 35, std::nullopt, true},
        {"a short way into the next cell", 52, Cell{5, 2}, true},
        {"far along its row", 175, Cell{5, 4}, true},
    };
    for (const Case& c : cases) {
        Rest(kSwapBoard);
        EXPECT_EQ(MouseDown(25, 225, kLeft, kLeft), Press::Selected) << c.what;
        MouseMove(c.toX, 225, kLeft, kDistance);
        EXPECT_EQ(play.mouse->dragging, c.dragging) << c.what;
        EXPECT_EQ(DragShown(), c.dragging ? (DragMarks{Cell{5, 1}, c.target}) : DragMarks{}) << c.what;
        MouseMove(c.toX, 225, kRight, kDistance); // not the pressed button: not this hold's move
        EXPECT_EQ(DragShown(), c.dragging ? (DragMarks{Cell{5, 1}, c.target}) : DragMarks{}) << c.what;
    }
    EXPECT_EQ(MouseUp(175, 225, kRight), std::nullopt) << "another button's release";
    EXPECT_EQ(MouseUp(175, 225, kLeft), Press::Swapped);
    EXPECT_FALSE(play.mouse);
    EXPECT_FALSE(play.drag);

    // A second button ends the drag, and is a press of its own; the first one's release is then nothing.
    Rest(kSwapBoard);
    MouseDown(25, 225, kLeft, kLeft);
    MouseMove(175, 225, kLeft, kDistance);
    EXPECT_EQ(MouseDown(75, 275, kRight, kLeft | kRight), Press::Selected);
    EXPECT_FALSE(play.mouse) << "two buttons held: no hold";
    EXPECT_EQ(DragShown(), DragMarks{});
    EXPECT_EQ(MouseUp(175, 225, kLeft), std::nullopt);
    EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(6, 2));

    // The board disabled under the hold: its release never comes.
    Rest(kSwapBoard);
    MouseDown(25, 225, kLeft, kLeft);
    MouseMove(175, 225, kLeft, kDistance);
    ASSERT_NE(DragShown(), DragMarks{});
    MouseLost();
    EXPECT_FALSE(play.mouse);
    EXPECT_FALSE(play.drag);
    EXPECT_EQ(MouseUp(175, 225, kLeft), std::nullopt);
}

TEST_F(Play, PauseStopsTheGameThroughTheOutletAndResumeStartsIt)
{
    RecordingOutlet outlet;
    TogglePause();
    EXPECT_TRUE(play.paused);
    EXPECT_EQ(outlet.calls, (Calls{"SetHeartbeat off", "SetBoardInput off", "ShowPause paused"}));
    const int steps = Program.StepCount;
    for (int i = 0; i < 9; ++i)
        Tick(); // a tick that still comes changes nothing
    EXPECT_EQ(Program.StepCount, steps);

    outlet.calls.clear();
    Resume();
    EXPECT_FALSE(play.paused);
    EXPECT_EQ(outlet.calls, (Calls{"ShowPause resumed", "SetBoardInput on", "SetHeartbeat on"}));
    outlet.calls.clear();
    Resume();
    EXPECT_TRUE(outlet.calls.empty()) << "resuming a running game does nothing";
    TogglePause();
    TogglePause();
    EXPECT_FALSE(play.paused);
}

TEST_F(Play, PauseDoesNothingBeforeAGameOrAfterItsEnd)
{
    Program.Progress = 101;
    Step();
    RecordingOutlet outlet;
    TogglePause();
    EXPECT_FALSE(play.paused);
    ResetProgram();
    TogglePause();
    EXPECT_FALSE(play.paused);
    EXPECT_TRUE(outlet.calls.empty());
}

TEST_F(Play, ANewGameEndsAPauseWithoutResumingTheOldGame)
{
    TogglePause();
    RecordingOutlet outlet;
    StartPlay();
    EXPECT_FALSE(play.paused);
    ASSERT_FALSE(outlet.calls.empty());
    EXPECT_EQ(outlet.calls.front(), "ShowPause ended");
    EXPECT_EQ(std::count(outlet.calls.begin(), outlet.calls.end(), "ShowPause resumed"), 0);
    EXPECT_TRUE(BoardTakesPresses());
}

TEST_F(Play, AStuckBoardIsToldWhenItComesToRest)
{
    RecordingOutlet outlet;
    SetRows(*Program.Board, kStuck);
    Program.Board->ready = false; // as after a clearing: the next step finds no line and rests
    Step();
    ASSERT_TRUE(Program.Board->ready);
    EXPECT_TRUE(play.stuck);
    EXPECT_EQ(std::count(outlet.events.begin(), outlet.events.end(), PlayEvent::Stuck), 1);

    outlet.events.clear();
    ShowHint();
    EXPECT_FALSE(play.hint);
    EXPECT_EQ(outlet.events, std::vector{PlayEvent::Stuck}) << "asking for a hint tells it again";

    outlet.events.clear();
    Step();
    EXPECT_EQ(std::count(outlet.events.begin(), outlet.events.end(), PlayEvent::Stuck), 0) << "once per rest";
    StartPlay();
    EXPECT_FALSE(play.stuck) << "until the next game";
}

TEST_F(Play, ABoardAtRestWithASwapLeftIsNotStuck)
{
    RecordingOutlet outlet;
    Program.Board->ready = false;
    Step();
    ASSERT_TRUE(Program.Board->ready);
    EXPECT_FALSE(play.stuck);
    EXPECT_EQ(std::count(outlet.events.begin(), outlet.events.end(), PlayEvent::Stuck), 0);
}

TEST_F(Play, AGameThatStartsStuckIsToldAtOnce)
{
    RecordingOutlet outlet;
    // The board the new game deals becomes stuck just as it opens to the player.
    Outlet.onSetBoardInput = [&](bool on) {
        outlet.calls.push_back(on ? "SetBoardInput on" : "SetBoardInput off");
        if (on)
            SetRows(*Program.Board, kStuck);
    };
    StartPlay();
    EXPECT_TRUE(play.stuck);
    EXPECT_EQ(outlet.events, (std::vector{PlayEvent::Stuck, PlayEvent::Started})) << "in the new game's first value";
}

}  // namespace
}  // namespace tavimo
