// The board drawn through the real painter and the Qt surface: tiles, pieces, badges, empty marks and the frame, pixel by pixel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art_test_helpers.h"

namespace tavimo::testing {
namespace {

// The picture pixel a nearest-pixel stretch of `size` into `n` shows at target offset t.
int Sampled(int t, int n, int size) { return (2 * t + 1) * size / (2 * n); }

TEST(BoardDrawing, TilesAlternateFromYellowTopLeftWithoutLines)
{
    DrawnBoard b;
    b.Set(kMixedRows);
    b.Redraw();
    EXPECT_EQ(b.At(1, 1), kYellow);   // cell (1,1)
    EXPECT_EQ(b.At(51, 1), kGreen);   // cell (1,2)
    EXPECT_EQ(b.At(1, 51), kGreen);   // cell (2,1)
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            // Cells count from 1 but pixels from 0, so cell (2,3) starts at x 100, y 50. A piece
            // covers offsets 5 to 44, which is why offset 4 and the outer edges 0 and 49 must all
            // be bare tile; a line drawn between cells would show at 0 or 49.
            const int x = (col - 1) * 50, y = (row - 1) * 50;
            // Every pixel of the cell's border ring (outside the piece) shows the tile.
            for (int i = 0; i < 50; ++i)
                for (QPoint p : {QPoint(x + i, y), QPoint(x + i, y + 49), QPoint(x, y + i), QPoint(x + 49, y + i),
                                 QPoint(x + i, y + 4), QPoint(x + 4, y + i)})
                    ASSERT_EQ(b.image.pixel(p), TileAt(row, col)) << "cell " << row << "," << col;
        }
}

TEST(BoardDrawing, CellEightEightCoversThreeFiftyToThreeNinetyNine)
{
    DrawnBoard b;
    b.Set(kMixedRows);
    b.Redraw();
    // The four corners, with the two probes after them one pixel to the left and one above, show
    // that the last cell starts at 350 and reaches the image's final pixel.
    for (QPoint p : {QPoint(350, 350), QPoint(399, 350), QPoint(350, 399), QPoint(399, 399)})
        EXPECT_EQ(b.image.pixel(p), kYellow) << p.x() << "," << p.y();  // (8,8): 16 is even
    EXPECT_EQ(b.At(349, 399), kGreen);  // (8,7)
    EXPECT_EQ(b.At(399, 349), kGreen);  // (7,8)
    // Its piece (4 in the last row) sits at 355..394.
    const QImage chick = StoredPicture("bmp4");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (chick.pixel(x, y) != kPieceKey) {
                ASSERT_EQ(b.At(355 + x, 355 + y), chick.pixel(x, y)) << x << "," << y;
            }
}

TEST(BoardDrawing, EmptyCellShowsTheFaceEnlargedWithTheTileThroughItsTeeth)
{
    DrawnBoard b;
    b.Set(kMixedRows);
    b.Redraw();
    const QImage face = StoredPicture("face");
    std::set<QRgb> faceColours;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            faceColours.insert(face.pixel(x, y));
    // (3,1) on yellow and (3,2) on green are empty.
    for (int col : {1, 2}) {
        const int X = (col - 1) * 50, Y = 100;
        const QRgb tile = TileAt(3, col);
        // Starts null, so the first union takes on the first face pixel's rectangle and the result
        // is the bounding box of everything drawn.
        QRect drawn;
        int tileInside = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const QRgb p = b.At(X + x, Y + y);
                const bool inMark = x >= 15 && x < 40 && y >= 15 && y < 40;
                if (!inMark) {
                    ASSERT_EQ(p, tile) << "outside the mark at " << x << "," << y;
                    continue;
                }
                // Nearest-pixel: only the face's own colours, never a blend.
                ASSERT_TRUE(p == tile || faceColours.count(p)) << x << "," << y;
                // Twenty source pixels fill 25, so some repeat: offsets 2 and 3 both give source
                // pixel 2 (5*20/50 and 7*20/50), and the last, 24, gives 49*20/50 = 19.
                const QRgb expected = face.pixel(Sampled(x - 15, 25, 20), Sampled(y - 15, 25, 20));
                ASSERT_EQ(p, expected == kWhite ? tile : expected) << x << "," << y;
                if (p != tile)
                    drawn |= QRect(x, y, 1, 1);
                else if (x > 20 && x < 34 && y > 25 && y < 33)
                    ++tileInside;  // the teeth, in the open mouth
            }
        EXPECT_EQ(drawn, QRect(15, 15, 25, 25)) << "the face is 25x25 at +15";
        // Without this count, a face with no white in its mouth would pass the pixel comparison
        // just as well.
        EXPECT_GT(tileInside, 5) << "tile colour shows through the teeth, column " << col;
    }
}

TEST(BoardDrawing, CellHoldingFourteenShowsTheChickWithAHalfSizePenguinBadge)
{
    DrawnBoard b;
    b.Set({"d.......", "........", "........", "........", "........", "........", "........", "........"});
    b.Redraw();
    const QImage chick = StoredPicture("bmp4"), penguin = StoredPicture("bmp1");
    const QRgb tile = TileAt(1, 1);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb p = b.At(5 + x, 5 + y);
            QRgb expected = chick.pixel(x, y) == kPieceKey ? tile : chick.pixel(x, y);
            if (x >= 20 && y >= 20) {
                // Halving 40 pixels to 20 takes every second one: offset 0 gives 1*40/40 = 1,
                // offset 1 gives 3 and offset 19 gives 39.
                const QRgb badge = penguin.pixel(Sampled(x - 20, 20, 40), Sampled(y - 20, 20, 40));
                if (badge != kPieceKey)
                    expected = badge;
            }
            ASSERT_EQ(p, expected) << x << "," << y;
        }
    // The badge is really there: its scarf red shows in the corner.
    int badgePixels = 0;
    // Counts in the stored penguin, which the loop above has matched to the board; cell offsets 25
    // to 44 are the same 400 pixels as piece offsets 20 to 39.
    for (int y = 25; y < 45; ++y)
        for (int x = 25; x < 45; ++x)
            badgePixels += penguin.pixel(Sampled(x - 25, 20, 40), Sampled(y - 25, 20, 40)) != kPieceKey;
    EXPECT_GT(badgePixels, 150);
}

TEST(BoardDrawing, FrameBandAndInnerLineLandWhereTheyBelong)
{
    DrawnBoard b;
    b.Set(kMixedRows);
    b.Redraw();
    const int X = 150, Y = 250;  // cell (6,4)
    b.Painter().DrawFrame(6, 4);
    const QRgb tile = TileAt(6, 4);
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // The points pin both sides of each boundary. Going in from the left, 1 is tile, 2 and 5 are
    // red and 6 is black; from the top the black line comes at 7. The frame is not symmetrical:
    // the right side is red up to 48, while the bottom already shows tile at 48.
    const Probe probes[] = {
        {0, 0, tile},   {1, 25, tile},  {25, 1, tile},  {49, 25, tile}, {25, 48, tile}, {48, 49, tile},
        {2, 2, kRed},   {48, 2, kRed},  {2, 47, kRed},  {48, 47, kRed}, {5, 25, kRed},  {46, 25, kRed},
        {25, 6, kRed},  {25, 44, kRed}, {6, 7, kBlack}, {45, 7, kBlack}, {6, 43, kBlack}, {45, 43, kBlack},
        {6, 25, kBlack}, {25, 7, kBlack}, {45, 30, kBlack}, {30, 43, kBlack},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(b.At(X + p.x, Y + p.y), p.colour) << p.x << "," << p.y;
    // The middle is untouched: the piece still shows through.
    DrawnBoard plain;
    // Making this second board has reset the program and replaced its painter. The first board is
    // only read from here on; drawing on it again would need its own Painter() call.
    plain.Set(kMixedRows);
    plain.Redraw();
    for (int y = 8; y <= 42; ++y)
        for (int x = 7; x <= 44; ++x)
            ASSERT_EQ(b.At(X + x, Y + y), plain.At(X + x, Y + y)) << x << "," << y;
}

TEST(BoardDrawing, RedrawPaintsOverTheFrame)
{
    // Both boards share the one global painter slot. Redraw and Painter() each install a painter
    // for their own surface first, which lets the two be used in turn.
    DrawnBoard framed, plain;
    framed.Set(kMixedRows);
    plain.Set(kMixedRows);
    plain.Redraw();
    framed.Redraw();
    framed.Painter().DrawFrame(2, 3);
    framed.Painter().DrawFrame(8, 8);
    framed.Redraw();
    EXPECT_EQ(framed.image, plain.image);
}

TEST(BoardDrawing, RedrawAfterChangesMatchesAFreshDrawing)
{
    // The same board reached by different histories shows the same pixels.
    DrawnBoard history;
    history.Set(kMixedRows);
    history.Redraw();
    history.Painter().DrawFrame(4, 4);
    // The new rows turn pieces into empty cells (row 1), an empty cell into a piece (3,1) and a
    // letter into a digit (4,1), so old pieces, marks and badges all have to vanish. The framed
    // cell (4,4) goes from empty to 4.
    history.Set({"........", "abcdef12", "6543216b", "12.4.612", "..3456..", "2345612a", "f5432.14", "1234561d"});
    history.Redraw();
    history.Redraw();

    DrawnBoard fresh;
    fresh.Set({"........", "abcdef12", "6543216b", "12.4.612", "..3456..", "2345612a", "f5432.14", "1234561d"});
    fresh.Redraw();
    EXPECT_EQ(history.image, fresh.image);
}

TEST(BoardDrawing, EveryDrawReportsTheRectangleItChanged)
{
    DrawnBoard b;
    b.Set(kMixedRows);
    list& painter = b.Painter();
    painter.DrawCell(2, 3, 4);
    painter.DrawMarker(2, 3, 1);
    painter.DrawMarker(2, 3, 0);
    painter.DrawFrame(2, 3);
    // In drawing order: DrawCell gives the tile and the 40x40 piece, marker 1 the 20x20 badge,
    // marker 0 nothing, and the frame the full cell. The board was not redrawn before, so no other
    // rectangles precede these.
    const std::vector<QRect> expected = {QRect(100, 50, 50, 50), QRect(105, 55, 40, 40), QRect(125, 75, 20, 20),
                                         QRect(100, 50, 50, 50)};
    EXPECT_EQ(b.reported, expected);
}

}  // namespace
}  // namespace tavimo::testing
