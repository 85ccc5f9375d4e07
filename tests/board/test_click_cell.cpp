// The player's move: selecting, swapping, and what each click draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/surroundings.h"
#include "support/auto_player.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::RecordingSurface;
using testing::NoLinesWith;
using testing::SetRows;
using testing::kSwapBoard;

class ClickCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.Painter = std::make_unique<list>(surface);
        SetRows(board, kSwapBoard);
        board.ready = true;
    }
    void TearDown() override { ResetProgram(); }

    std::size_t FramesAt(int row, int col) const
    {
        return std::count(surface.draws.begin(), surface.draws.end(),
                          RecordingSurface::Draw{"frame", CellSquare(row, col)});
    }
    bool Redrawn() const { return surface.draws.size() >= 128; }

    RecordingSurface surface;
    data board;
};

TEST_F(ClickCell, BusyBoardIgnoresClicksAndDrawsNothing)
{
    board.ready = false;
    board.selRow = 5;
    board.selCol = 1;
    const auto before = board.cells;
    EXPECT_EQ(board.ClickCell(5, 4), Press::Ignored);
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(board.selRow, 5);
    EXPECT_TRUE(surface.draws.empty());
}

TEST_F(ClickCell, FirstClickSelectsAndFramesTheCell)
{
    EXPECT_EQ(board.ClickCell(5, 1), Press::Selected);
    EXPECT_EQ(board.selRow, 5);
    EXPECT_EQ(board.selCol, 1);
    EXPECT_EQ(surface.draws, (std::vector<RecordingSurface::Draw>{{"frame", CellSquare(5, 1)}}));
}

TEST_F(ClickCell, ClickOutsideRowAndColumnMovesTheSelection)
{
    board.ClickCell(5, 1);
    EXPECT_EQ(board.ClickCell(6, 2), Press::Selected);
    EXPECT_EQ(board.selRow, 6);
    EXPECT_EQ(board.selCol, 2);
    EXPECT_EQ(FramesAt(5, 1), 1u); // the old frame is not removed
    EXPECT_EQ(FramesAt(6, 2), 1u);
    EXPECT_FALSE(Redrawn());
    EXPECT_EQ(board.cells[4 * 8], 3);
}

TEST_F(ClickCell, FarSwapInARowStandsAndClears)
{
    board.ClickCell(5, 1);
    EXPECT_EQ(board.ClickCell(5, 4), Press::Swapped); // three columns away
    EXPECT_EQ(board.selRow, 0);
    EXPECT_EQ(board.selCol, 1); // kept
    EXPECT_FALSE(board.ready);
    EXPECT_EQ(Program.Progress, 1);
    EXPECT_EQ(board.At(5, 1), 6);
    for (int row : {5, 6, 7})
        EXPECT_EQ(board.At(row, 4), 0) << row;
    EXPECT_TRUE(Redrawn());
    // Nothing is drawn after clearing: the last draws are the swapped board's.
    EXPECT_EQ(surface.draws.back(), (RecordingSurface::Draw{"bmp5", PieceRect(8, 8)}));
}

TEST_F(ClickCell, SwapWithALineOnlyAtTheFirstCellStands)
{
    board.ClickCell(5, 4);
    EXPECT_EQ(board.ClickCell(5, 1), Press::Swapped);
    EXPECT_FALSE(board.ready);
    EXPECT_EQ(board.selRow, 0);
    EXPECT_EQ(Program.Progress, 1);
    EXPECT_EQ(board.At(5, 4), 0);
}

// The swap of (5,1) and (5,4) lines up three 3s in column 4 through the
// clicked cell and three 4s in column 1 through the selected one: the whole
// board is resolved, both lines go and score together.
TEST_F(ClickCell, SwapClearsEveryLineOnTheBoardNotOnlyThoseThroughTheClickedCell)
{
    SetRows(board, NoLinesWith({{5, "35645656"}, {6, "46536565"}, {7, "45635656"}}));
    ASSERT_EQ(board.FindAllMatches(), "");
    board.ClickCell(5, 1);
    board.ClickCell(5, 4);
    EXPECT_FALSE(board.ready);
    EXPECT_EQ(Program.Progress, 6) << "six cells cleared together";
    for (int row : {5, 6, 7}) {
        EXPECT_EQ(board.At(row, 4), 0) << "through the clicked cell, row " << row;
        EXPECT_EQ(board.At(row, 1), 0) << "through the selected cell, row " << row;
    }
}

TEST_F(ClickCell, RefusedSwapRestoresValuesAndSelectsTheSecondCell)
{
    const auto before = board.cells;
    board.ClickCell(1, 1);
    EXPECT_EQ(board.ClickCell(1, 2), Press::Refused);
    EXPECT_EQ(board.cells, before);
    EXPECT_TRUE(board.ready);
    EXPECT_EQ(board.selRow, 1);
    EXPECT_EQ(board.selCol, 2);
    // Both clicks framed their cells; then the board is drawn whole with the
    // two pieces exchanged, and no frame is left on it.
    EXPECT_EQ(FramesAt(1, 1), 1u);
    EXPECT_EQ(FramesAt(1, 2), 1u);
    auto exchanged = before;
    std::swap(exchanged[CellIndex(1, 1)], exchanged[CellIndex(1, 2)]);
    EXPECT_EQ(testing::ShownCells(surface), exchanged);
}

TEST_F(ClickCell, ClickingTheSelectedCellAgainRedrawsAndKeepsIt)
{
    board.ClickCell(3, 3);
    EXPECT_EQ(board.ClickCell(3, 3), Press::Selected) << "a swap with itself is no refused swap";
    EXPECT_EQ(board.selRow, 3);
    EXPECT_EQ(board.selCol, 3);
    EXPECT_TRUE(board.ready);
    EXPECT_TRUE(Redrawn());
    // The second frame is painted over by the redraw that follows it.
    EXPECT_EQ(surface.draws[1], (RecordingSurface::Draw{"frame", CellSquare(3, 3)}));
    EXPECT_EQ(FramesAt(3, 3), 2u);
    EXPECT_NE(surface.draws.back().picture, "frame");
}

// Untied from a game (board/surroundings.h), the board's rules still run: a swap that stands
// clears, with nothing to score, draw or sound.
TEST_F(ClickCell, TheRulesRunWithNothingTiedIn)
{
    const BoardSurroundings tied = Surroundings;
    Surroundings = {};
    board.ClickCell(5, 1);
    const Press press = board.ClickCell(5, 4);
    Surroundings = tied;
    EXPECT_EQ(press, Press::Swapped);
    EXPECT_EQ(board.At(5, 4), 0) << "cleared";
    EXPECT_EQ(Program.Progress, 0);
    EXPECT_TRUE(surface.draws.empty());
}

}  // namespace
}  // namespace tavimo
