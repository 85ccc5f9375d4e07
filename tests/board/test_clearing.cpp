// Clearing, refilling and scoring: RemoveCells, RefillAll, DropOne, Resolve.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::RecordingOutlet;
using testing::kNoLines;
using testing::NoLinesWith;
using testing::SetRows;

class Clearing : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
    data board;
};

TEST(Scoring, ProgressByCellsClearedTogether)
{
    const std::pair<int, int> table[] = {{3, 1}, {4, 2}, {5, 4}, {6, 6}, {7, 8}, {10, 14}};
    for (auto [cells, progress] : table)
        EXPECT_EQ(ProgressFor(cells), progress) << cells << " cells";
}

struct ResolveCase {
    const char* name;
    BoardRows rows;
    int progress;
    const char* cleared;
};

class ResolveScores : public Clearing, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveScores, ClearsEveryLineAndScoresThemTogether)
{
    const ResolveCase& c = GetParam();
    SetRows(board, c.rows);
    board.ready = false;
    const CellList lines = board.FindAllMatches();
    ASSERT_EQ(lines, c.cleared);
    board.Resolve();
    EXPECT_EQ(Program.Progress, c.progress);
    EXPECT_FALSE(board.ready);
    for (std::size_t i = 0; i < lines.size(); i += 2)
        EXPECT_EQ(board.At(lines[i] - '0', lines[i + 1] - '0'), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResolveScores,
    ::testing::Values(
        ResolveCase{"Three", NoLinesWith({{5, "56222656"}}), 1, "535455"},
        ResolveCase{"Four", NoLinesWith({{5, "56222256"}}), 2, "53545556"},
        ResolveCase{"FiveWithBadges", NoLinesWith({{5, "5b22b256"}}), 4, "5253545556"},
        ResolveCase{"TwoSeparateThrees", NoLinesWith({{1, "11141234"}, {5, "56222656"}}), 6, "111213535455"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Clearing, ResolveOnAReadyBoardChangesNothing)
{
    SetRows(board, NoLinesWith({{1, "11141234"}}));
    board.ready = true;
    const auto before = board.cells;
    board.Resolve();
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(Program.Progress, 0);
}

TEST_F(Clearing, ResolveWithoutLinesMakesTheBoardReady)
{
    SetRows(board, kNoLines);
    board.ready = false;
    board.Resolve();
    EXPECT_TRUE(board.ready);
    EXPECT_EQ(Program.Progress, 0);
}

TEST_F(Clearing, RemoveCellsGivesOneCueBeforeEmptying)
{
    RecordingOutlet outlet;
    SetRows(board, kNoLines);
    int emptyAtCue = -1;
    Outlet.onPlayClearSound = [&] {
        outlet.calls.push_back("PlayClearSound");
        emptyAtCue = static_cast<int>(std::count(board.cells.begin(), board.cells.end(), 0));
    };
    board.RemoveCells("11122388");
    EXPECT_EQ(outlet.calls, std::vector<std::string>{"PlayClearSound"});
    EXPECT_EQ(emptyAtCue, 0);
    EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), 4);
}

TEST_F(Clearing, DropOneFillsTheFirstEmptyCellFromAbove)
{
    board.NewBoard(3);
    board.ready = false;
    const auto before = board.cells;
    board.At(3, 5) = 0;
    board.At(4, 5) = 0;

    board.DropOne();
    EXPECT_EQ(board.At(3, 5), before[CellIndex(2, 5)]); // (2,5) moved down
    EXPECT_EQ(board.At(2, 5), before[CellIndex(1, 5)]); // (1,5) moved down
    EXPECT_NE(board.KindAt(1, 5), 0);             // a new piece on top
    EXPECT_EQ(board.At(4, 5), 0);                 // waits for the next call

    const int top = board.At(1, 5), second = board.At(2, 5), third = board.At(3, 5);
    board.DropOne();
    EXPECT_EQ(board.At(4, 5), third);
    EXPECT_EQ(board.At(3, 5), second);
    EXPECT_EQ(board.At(2, 5), top);
    EXPECT_NE(board.KindAt(1, 5), 0);
    EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), 0);
}

// Gaps in different columns, first in row order listed first: each call
// fills only the first and leaves every other column as it was.
TEST_F(Clearing, DropOneFillsOnlyTheFirstEmptyCellInRowOrder)
{
    using Cell = std::pair<int, int>;
    const std::pair<Cell, Cell> table[] = {
        {{3, 5}, {4, 2}}, // a later row further left
        {{6, 1}, {6, 8}}, // one row, both ends
        {{2, 8}, {7, 1}},
        {{1, 3}, {8, 1}},
    };
    for (const auto& [first, second] : table) {
        SCOPED_TRACE(::testing::Message() << "gaps (" << first.first << "," << first.second << ") and ("
                                        << second.first << "," << second.second << ")");
        board.NewBoard(3);
        board.ready = false;
        board.At(first.first, first.second) = 0;
        board.At(second.first, second.second) = 0;
        for (const Cell& gap : {first, second}) {
            const auto before = board.cells;
            board.DropOne();
            EXPECT_NE(board.At(gap.first, gap.second), 0);
            for (int row = 1; row <= 8; ++row)
                for (int col = 1; col <= 8; ++col)
                    if (col != gap.second) {
                        EXPECT_EQ(board.At(row, col), before[CellIndex(row, col)]) << row << "," << col;
                    }
        }
    }
}

// Every gap at once, each column shifting down over its own gaps: the pieces above a gap keep
// their order and fall onto it; only the top of the column takes new pieces.
TEST_F(Clearing, RefillAllShiftsEachColumnDownOverItsGaps)
{
    SetRows(board, NoLinesWith({{4, "341.3412"}, {5, "5656565."}, {6, "656.6565"}}));
    const auto before = board.cells;
    board.RefillAll();
    EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), 0);
    // Column 4, gaps at rows 4 and 6: rows 1-3 fall two, row 5 one.
    EXPECT_EQ(board.At(6, 4), before[CellIndex(5, 4)]);
    EXPECT_EQ(board.At(5, 4), before[CellIndex(3, 4)]);
    EXPECT_EQ(board.At(4, 4), before[CellIndex(2, 4)]);
    EXPECT_EQ(board.At(3, 4), before[CellIndex(1, 4)]);
    // Column 8, a gap at row 5: rows 1-4 fall one.
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(board.At(row, 8), before[CellIndex(row - 1, 8)]) << row;
    // Below the lowest gap and in the other columns nothing moves.
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col)
            if ((col != 4 || row > 6) && (col != 8 || row > 5)) {
                EXPECT_EQ(board.At(row, col), before[CellIndex(row, col)]) << row << "," << col;
            }
}

TEST_F(Clearing, EmptyTopCellTakesOnlyTheNewPiece)
{
    board.NewBoard(4);
    const auto before = board.cells;
    board.At(1, 7) = 0;
    board.DropOne();
    EXPECT_NE(board.KindAt(1, 7), 0);
    for (int i = 8; i < 64; ++i)
        EXPECT_EQ(board.cells[i], before[i]);
}

TEST_F(Clearing, DropOneOnAFullBoardResolvesIt)
{
    SetRows(board, NoLinesWith({{5, "56222656"}}));
    board.ready = false;
    board.DropOne();
    EXPECT_EQ(Program.Progress, 1);
    EXPECT_EQ(board.At(5, 4), 0);
}

TEST_F(Clearing, BadgesComeOnlyFromDropOneAboutOneInTen)
{
    // RefillAll: never a badge.
    board.NewBoard(5);
    for (int round = 0; round < 200; ++round) {
        board.RemoveCells("1112131415161718");
        board.RefillAll();
        for (int v : board.cells)
            ASSERT_TRUE(v >= 1 && v <= 6) << v;
    }
    // DropOne: one new piece in ten wears marker 1, never more.
    int badged = 0;
    const int drops = 20000;
    for (int i = 0; i < drops; ++i) {
        board.At(1, 1) = 0;
        board.DropOne();
        const int v = board.At(1, 1);
        ASSERT_TRUE(IsValidCellValue(v) && v != 0) << v;
        badged += v > 10;
    }
    EXPECT_NEAR(badged, drops / 10, drops / 50);
}

}  // namespace
}  // namespace tavimo
