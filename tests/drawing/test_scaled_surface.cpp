// The board at device pixel ratios above 1: pictures drawn anew at device resolution, cells meeting exactly, a change of ratio.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "art_test_helpers.h"
#include "assets/board_art.h"
#include "ui/drawing/drawn_picture.h"

namespace tavimo::testing {
namespace {

// A colour no picture holds: anything the painter leaves undrawn shows it.
constexpr QRgb kUndrawn = 0xff010203u;

int Device(int v, qreal ratio) { return static_cast<int>(std::floor(v * ratio + 0.5)); }

// A board image for `ratio`, drawn through a surface and the painter.
struct ScaledBoard {
    QImage image;
    std::vector<QRect> reported;
    std::unique_ptr<QtSurface> surface;
    data board;

    explicit ScaledBoard(qreal ratio)
        : image(Device(400, ratio), Device(400, ratio), QImage::Format_RGB32)
    {
        ResetProgram();
        image.setDevicePixelRatio(ratio);
        image.fill(kUndrawn);
        surface = std::make_unique<QtSurface>(image, [this](const QRect& r) { reported.push_back(r); });
    }
    ~ScaledBoard() { ResetProgram(); }

    void Draw(const BoardRows& rows)
    {
        board.cells = ParseRows(rows).value();
        Program.Painter = std::make_unique<list>(*surface);
        board.Redraw();
    }
};

class AtRatio : public ::testing::TestWithParam<qreal> {};

TEST_P(AtRatio, CellsMeetExactlyWithTheirTilesAndNoKeyShows)
{
    const qreal ratio = GetParam();
    ScaledBoard b(ratio);
    b.Draw(kMixedRows);
    ASSERT_EQ(b.image.size(), QSize(Device(400, ratio), Device(400, ratio)));
    EXPECT_EQ(b.image.devicePixelRatio(), ratio);
    QRect reported;
    for (const QRect& r : b.reported)
        reported |= r;
    EXPECT_EQ(reported, QRect(0, 0, 400, 400)) << "changes are reported in board-picture pixels";
    for (int y = 0; y < b.image.height(); ++y)
        for (int x = 0; x < b.image.width(); ++x) {
            const QRgb p = b.image.pixel(x, y);
            ASSERT_NE(p, kUndrawn) << "gap at device pixel " << x << "," << y;
            ASSERT_NE(p, kPieceKey) << "key colour at device pixel " << x << "," << y;
        }
    // Each cell's edge and the ring outside its piece show the cell's own tile, to the device pixel.
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            const int x0 = Device((col - 1) * 50, ratio), x1 = Device(col * 50, ratio);
            const int y0 = Device((row - 1) * 50, ratio), y1 = Device(row * 50, ratio);
            const int inner = Device((col - 1) * 50 + 5, ratio);
            for (int x = x0; x < x1; ++x)
                for (int y : {y0, y1 - 1}) {
                    ASSERT_EQ(b.image.pixel(x, y), TileAt(row, col)) << "cell " << row << "," << col;
                }
            for (int x = x0; x < inner; ++x)
                ASSERT_EQ(b.image.pixel(x, (y0 + y1) / 2), TileAt(row, col)) << "cell " << row << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtRatio, ::testing::Values(1.25, 1.5, 2.0, 3.0),
                         [](const auto& info) { return std::to_string(int(info.param * 100)) + "percent"; });

TEST(ScaledSurface, PiecesAreDrawnFromTheirSourcesNotEnlarged)
{
    ScaledBoard b(2);
    b.Draw({"d.......", "........", "........", "........", "........", "........", "........", "........"});
    // Cell (1,1) holds 14: the chick at 80x80 device pixels, the penguin badge at 40x40 over it.
    const QImage chick = DrawnPicture("bmp4", {80, 80}), badge = DrawnPicture("bmp1", {40, 40});
    const QRgb key = chick.pixel(0, 79);
    ASSERT_EQ(key, kPieceKey);
    int splitEdges = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            QRgb expected = chick.pixel(x, y) == key ? TileAt(1, 1) : chick.pixel(x, y);
            if (x >= 40 && y >= 40 && badge.pixel(x - 40, y - 40) != key)
                expected = badge.pixel(x - 40, y - 40);
            ASSERT_EQ(b.image.pixel(10 + x, 10 + y), expected) << x << "," << y;
        }
    // Not a doubling: the outline crosses inside the 2x2 device pixels of one picture pixel.
    for (int y = 10; y < 90; y += 2)
        for (int x = 10; x < 90; x += 2) {
            const QRgb a = b.image.pixel(x, y);
            splitEdges += a != b.image.pixel(x + 1, y) || a != b.image.pixel(x, y + 1) || a != b.image.pixel(x + 1, y + 1);
        }
    EXPECT_GT(splitEdges, 150);
    // The empty cell's face shows the tile through its teeth at device resolution too.
    const QImage face = DrawnPicture("face", {50, 50});
    int teeth = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const QRgb p = b.image.pixel(100 + 30 + x, 30 + y);
            if (face.pixel(x, y) == kWhite) {
                ASSERT_EQ(p, TileAt(1, 2)) << x << "," << y;
                teeth += x > 10 && x < 40 && y > 20 && y < 35;
            } else {
                ASSERT_EQ(p, face.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(teeth, 20);
}

TEST(ScaledSurface, GeneratorsAtTheStoredSizeGiveTheStoredPictures)
{
    EXPECT_EQ(DrawnPicture("ground", {400, 400}), StoredPicture("ground").convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(DrawnPicture("Frame", {50, 50}), StoredPicture("frame").convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(DrawnPicture("green", {50, 50}), StoredPicture("green").convertToFormat(QImage::Format_RGB32));
    for (const char* none : {"", "bmp7", "toolbar1", "mainicon"})
        EXPECT_TRUE(DrawnPicture(none, {40, 40}).isNull()) << none;
    EXPECT_TRUE(DrawnPicture("bmp1", {0, 40}).isNull());
}

// Lines of the stored board and the frame keep one thickness at any ratio, and the slips stay where they were.
TEST(ScaledSurface, GroundAndFrameAtOnePointFiveKeepEvenLines)
{
    const QImage g = art::Ground({600, 600});
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {0, 310, kBlack},   {1, 310, kBlack},   {2, 310, kGreen},   {30, 75, kBlack},   {30, 76, kBlack},
        {30, 77, kYellow},  {75, 30, kBlack},   {76, 30, kBlack},   {77, 30, kYellow},
        {373, 30, kGreen},  {374, 30, kBlack},  {375, 30, kBlack},  {376, 30, kYellow}, // x = 249 above y = 200
        {374, 310, kGreen}, {375, 310, kBlack}, {376, 310, kBlack}, {377, 310, kYellow}, // x = 250 below
        {597, 30, kYellow}, {598, 30, kBlack},  {599, 599, kBlack},
        {77, 86, kBlack},   {78, 87, kBlack},   {79, 86, kGreen},   {77, 88, kGreen}, // the stray pixel
    };
    for (const Probe& p : probes)
        EXPECT_EQ(g.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    const QImage f = art::Frame({75, 75});
    // The inner black line: columns 9-10 (left) and 67-68 (right), each two pixels like the ground's.
    for (int x : {9, 10, 67, 68})
        EXPECT_EQ(f.pixel(x, 37), kBlack) << x;
    for (int x : {8, 69})
        EXPECT_EQ(f.pixel(x, 37), kRed) << x;
    EXPECT_EQ(f.pixel(11, 37), kWhite);
    EXPECT_EQ(f.pixel(2, 37), kWhite);
}

TEST(ScaledSurface, ChangingTheRatioDrawsEverythingAgainAtTheNewResolution)
{
    const BoardRows rows = {"12345612", "3a4b5c6d", "..123456", "ef1.2.3.",
                            "65432165", "2345612a", "f5432.14", "12345614"};
    ScaledBoard moved(1);
    moved.surface->Shows("ground", {0, 0, 400, 400});
    moved.Draw(rows);
    Program.Painter->DrawFrame(2, 3);
    moved.surface->SetDevicePixelRatio(2);

    ScaledBoard fresh(2);
    fresh.Draw(rows);
    Program.Painter->DrawFrame(2, 3);
    EXPECT_EQ(moved.image.devicePixelRatio(), 2);
    EXPECT_EQ(moved.image, fresh.image);

    // And back: exactly the pixels of the stored pictures.
    moved.surface->SetDevicePixelRatio(1);
    ScaledBoard plain(1);
    plain.Draw(rows);
    Program.Painter->DrawFrame(2, 3);
    EXPECT_EQ(moved.image, plain.image);

    // The stored board the window starts with is drawn anew, slips and all.
    QImage stored = StoredPicture("ground").convertToFormat(QImage::Format_RGB32);
    QtSurface start(stored, {});
    start.Shows("ground", {0, 0, 400, 400});
    start.SetDevicePixelRatio(2);
    EXPECT_EQ(stored, art::Ground({800, 800}).convertToFormat(QImage::Format_RGB32));
}

TEST(ScaledSurface, WhatWasNotDrawnThroughTheSurfaceIsEnlarged)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QtSurface s(image, {});
    s.StretchDraw("yellow", {0, 0, 50, 50});
    s.SetDevicePixelRatio(3);
    ASSERT_EQ(image.size(), QSize(300, 300));
    EXPECT_EQ(image.pixel(10, 10), kYellow);
    EXPECT_EQ(image.pixel(250, 250), qRgb(0, 0, 255));
    EXPECT_EQ(s.DevicePixelRatio(), 3);
    s.SetDevicePixelRatio(0);  // ignored
    s.SetDevicePixelRatio(-2);
    EXPECT_EQ(image.size(), QSize(300, 300));
}

// Endless frames over two cells never redrawn: past its bound the record of what to draw again
// starts afresh, and what it forgot still shows (enlarged) after a change of ratio.
TEST(ScaledSurface, ALongRunOfFramesStillShowsAfterAChangeOfRatio)
{
    ScaledBoard b(1);
    b.Draw(kMixedRows);
    for (int i = 0; i < 10000; ++i)
        Program.Painter->DrawFrame(1 + i % 2, 1 + i % 2);
    b.surface->SetDevicePixelRatio(2);
    EXPECT_EQ(b.image.pixel(4, 4), kRed);
    EXPECT_EQ(b.image.pixel(104, 104), kRed);
}

}  // namespace
}  // namespace tavimo::testing
