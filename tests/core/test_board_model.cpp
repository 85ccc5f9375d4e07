// The board's cells, encoding and a new board.
#include <gtest/gtest.h>

#include "test_helpers.h"

namespace tavimo {
namespace {

TEST(BoardModel, CellValueSplitsIntoKindAndMarker)
{
    struct Case { int value, kind, marker; };
    data board;
    for (const Case& c : {Case{0, 0, 0}, Case{13, 3, 1}, Case{6, 6, 0}, Case{16, 6, 1}}) {
        board.At(4, 4) = c.value;
        EXPECT_EQ(board.KindAt(4, 4), c.kind) << c.value;
        EXPECT_EQ(board.MarkerAt(4, 4), c.marker) << c.value;
    }
}

TEST(BoardModel, CellsAreStoredRowByRow)
{
    data board;
    board.At(1, 1) = 1;
    board.At(8, 8) = 2;
    board.At(2, 1) = 3;
    EXPECT_EQ(board.cells[0], 1);
    EXPECT_EQ(board.cells[63], 2);
    EXPECT_EQ(board.cells[8], 3);
}

TEST(BoardModel, NewBoardIsFullOfPlainPiecesReadyAndUnselected)
{
    data board;
    board.selRow = 3;
    board.selCol = 4;
    board.NewBoard(42);
    for (int v : board.cells) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    EXPECT_EQ(board.selRow, 0);
    EXPECT_EQ(board.selCol, 0);
    EXPECT_TRUE(board.ready);
}

TEST(BoardModel, SameSeedReplaysTheSameBoard)
{
    data a, b, c;
    a.NewBoard(7);
    b.NewBoard(7);
    c.NewBoard(8);
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_NE(a.cells, c.cells);
}

TEST(BoardModel, RandomDrawIsUniformOverItsRange)
{
    Random rng;
    rng.Seed(1);
    std::array<int, 6> seen{};
    for (int i = 0; i < 60000; ++i)
        ++seen[rng.Below(6)];
    for (int n : seen)
        EXPECT_NEAR(n, 10000, 500);
}

}  // namespace
}  // namespace tavimo
