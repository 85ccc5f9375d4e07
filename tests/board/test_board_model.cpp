// A new board: full, ready, replayable from its seed, and the draw behind it.
#include <gtest/gtest.h>

#include "test_helpers.h"

namespace tavimo {
namespace {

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
