// The painter: which picture goes into which rectangle, for a cell, a badge, a frame and a redraw.
#include <gtest/gtest.h>

#include "support/auto_player.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::RecordingSurface;
using Draws = std::vector<RecordingSurface::Draw>;

class Painter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.Painter = std::make_unique<list>(surface);
    }
    void TearDown() override { ResetProgram(); }
    RecordingSurface surface;
};

TEST_F(Painter, CellsBadgesAndFramesGoIntoTheirRectangles)
{
    list& painter = *Program.Painter;
    painter.DrawCell(1, 1, 3);   // even: yellow
    painter.DrawCell(1, 2, 0);   // odd: green, empty mark
    painter.DrawMarker(4, 6, 1); // badge: always bmp1
    painter.DrawMarker(4, 6, 0); // nothing
    painter.DrawFrame(8, 8);
    EXPECT_EQ(surface.draws, (Draws{
                                 {"yellow", {0, 0, 50, 50}},
                                 {"bmp3", {5, 5, 45, 45}},
                                 {"green", {50, 0, 100, 50}},
                                 {"face", {65, 15, 90, 40}},
                                 {"bmp1", {275, 175, 295, 195}},
                                 {"frame", {350, 350, 400, 400}},
                             }));
}

TEST_F(Painter, RedrawDrawsEveryCellAndItsBadgeInRowOrder)
{
    data board;
    board.NewBoard(9);
    board.At(2, 3) = 0;
    board.At(8, 8) = 14;
    board.Redraw();
    ASSERT_EQ(surface.draws.size(), 129u); // 64 tiles, 64 pieces or marks, one badge
    EXPECT_EQ(surface.draws[0], (RecordingSurface::Draw{"yellow", CellSquare(1, 1)}));
    EXPECT_EQ(surface.draws[2], (RecordingSurface::Draw{"green", CellSquare(1, 2)}));
    const std::size_t cell23 = 2 * (8 + 2);
    EXPECT_EQ(surface.draws[cell23], (RecordingSurface::Draw{"green", CellSquare(2, 3)}));
    EXPECT_EQ(surface.draws[cell23 + 1], (RecordingSurface::Draw{"face", EmptyMarkRect(2, 3)}));
    EXPECT_EQ((Draws{surface.draws.end() - 3, surface.draws.end()}),
              (Draws{{"yellow", {350, 350, 400, 400}}, {"bmp4", {355, 355, 395, 395}}, {"bmp1", {375, 375, 395, 395}}}));
}

TEST_F(Painter, RedrawDrawsOnlyCellsWhoseShownContentChanged)
{
    data board;
    board.NewBoard(9);
    board.Redraw();
    surface.draws.clear();
    board.Redraw();
    EXPECT_TRUE(surface.draws.empty()) << "a board at rest draws nothing";

    board.At(2, 3) = 0;   // emptied
    board.At(5, 5) = 12;  // now badged
    Program.Painter->DrawFrame(7, 1);
    surface.draws.clear();
    board.Redraw();
    EXPECT_EQ(surface.draws, (Draws{
                                 {"green", CellSquare(2, 3)},
                                 {"face", EmptyMarkRect(2, 3)},
                                 {"yellow", CellSquare(5, 5)},
                                 {"bmp2", PieceRect(5, 5)},
                                 {"bmp1", BadgeRect(5, 5)},
                                 {"yellow", CellSquare(7, 1)}, // painted over the frame
                                 {"bmp" + std::to_string(board.KindAt(7, 1)), PieceRect(7, 1)},
                             }));
}

TEST_F(Painter, ExplicitDrawsKeepTheMemoryOfWhatCellsShow)
{
    list& painter = *Program.Painter;
    painter.DrawCell(1, 1, 3);
    painter.DrawMarker(1, 1, 1);
    painter.DrawCell(1, 2, 4);
    surface.draws.clear();
    painter.ShowCell(1, 1, 13);
    painter.ShowCell(1, 2, 4);
    EXPECT_TRUE(surface.draws.empty());
    painter.ShowCell(1, 2, 14); // the badge is missing
    painter.ShowCell(1, 3, 5);  // never drawn
    EXPECT_EQ(surface.draws.size(), 3u + 2u);
}

}  // namespace
}  // namespace tavimo
