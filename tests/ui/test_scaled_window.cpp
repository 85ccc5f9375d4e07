// The main window on a screen at device pixel ratio 2: the board held and drawn at device resolution, the same layout.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "assets/board_art.h"
#include "board/hint.h"
#include "flow/program.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "ui/UnitFormMain.h"
#include "ui/drawing/artwork.h"
#include "ui/board_view/ground_widget.h"
#include "ui/drawing/drawn_picture.h"

#include "support/colours.h"

namespace tavimo {
namespace {

using namespace testing; // colours by name

class ScaledWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program.SeedOverride = 99;
        form = std::make_unique<TFormMain>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(form->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2 is set by this test program";
    }
    void TearDown() override { form.reset(); }

    // What the board widget shows, in device pixels.
    QImage Shown() const { return form->ground->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TFormMain> form;
};

TEST_F(ScaledWindow, StoredBoardBeforeStartKeepsItsLinesAndSlipsAtDeviceResolution)
{
    EXPECT_EQ(form->size(), QSize(401, 462)) << "the layout does not scale with the screen";
    EXPECT_EQ(form->ground->geometry(), QRect(0, 41, 400, 400));
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(800, 800));
    EXPECT_EQ(form->ground->image.size(), QSize(800, 800));
    EXPECT_EQ(form->ground->image.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown, art::Ground({800, 800}));
    // The line between the fifth and sixth squares stands at x = 249 in the top four rows, at 250 below.
    for (auto [x, y, colour] : {std::tuple{498, 50, kBlack}, {499, 50, kBlack}, {500, 50, kYellow},
                                {500, 450, kBlack}, {501, 450, kBlack}, {499, 450, kGreen},
                                {102, 114, kBlack}, {103, 115, kBlack}, {104, 114, kGreen}, {20, 20, kGreen}})
        EXPECT_EQ(shown.pixel(x, y), colour) << x << "," << y;
}

TEST_F(ScaledWindow, BoardAfterStartIsDrawnAtDeviceResolutionNotDoubled)
{
    form->TBStartClick();
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(800, 800));
    const data& board = *Program.Board;
    const QImage face = DrawnPicture("face", {50, 50}), badge = DrawnPicture("bmp1", {40, 40});
    QImage pieces[7];
    for (int k = 1; k <= 6; ++k)
        pieces[k] = DrawnPicture("bmp" + std::to_string(k), {80, 80});
    // Every device pixel: the cell's tile, its piece (or face) from 10 (or 30) in, the badge from 50 in.
    auto drawn = [](const QImage& picture, int x, int y, QRgb& into) {
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
            return;
        const QRgb p = picture.pixel(x, y);
        if (p != picture.pixel(0, picture.height() - 1))
            into = p;
    };
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            const int kind = board.KindAt(row, col), marker = board.MarkerAt(row, col);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    QRgb expected = TileAt(row, col);
                    if (kind)
                        drawn(pieces[kind], x - 10, y - 10, expected);
                    else
                        drawn(face, x - 30, y - 30, expected);
                    if (marker)
                        drawn(badge, x - 50, y - 50, expected);
                    ASSERT_EQ(shown.pixel((col - 1) * 100 + x, (row - 1) * 100 + y), expected)
                        << "cell " << row << "," << col << " at " << x << "," << y;
                }
        }
    // No light-blue fringe, and the pieces' edges fall inside the 2x2 device pixels of one board pixel.
    int key = 0, split = 0;
    for (int y = 0; y < 800; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const QRgb a = shown.pixel(x, y), b = shown.pixel(x + 1, y), c = shown.pixel(x, y + 1),
                       d = shown.pixel(x + 1, y + 1);
            key += (a == kPieceKey) + (b == kPieceKey) + (c == kPieceKey) + (d == kPieceKey);
            split += a != b || a != c || a != d;
        }
    EXPECT_EQ(key, 0);
    EXPECT_GT(split, 64 * 100) << "an enlarged 400x400 board has no split board pixel at all";
}

TEST_F(ScaledWindow, PressSelectsTheCellUnderTheMouseAndFramesItAtDeviceResolution)
{
    form->TBStartClick();
    QTest::mouseClick(form->ground, Qt::LeftButton, {}, QPoint(60, 110));
    ASSERT_EQ(Program.Board->selRow, 3);
    ASSERT_EQ(Program.Board->selCol, 2);
    const QImage shown = Shown();
    // Cell (3,2) starts at device pixel (100, 200); the frame's lines are two device pixels thick.
    for (auto [x, y, colour] : {std::tuple{3, 30, TileAt(3, 2)}, {4, 4, kRed}, {11, 30, kRed}, {12, 30, kBlack},
                                {13, 30, kBlack}, {90, 30, kBlack}, {91, 30, kBlack}, {92, 30, kRed},
                                {97, 30, kRed}, {98, 30, TileAt(3, 2)}, {50, 14, kBlack}, {50, 15, kBlack},
                                {50, 13, kRed}, {50, 86, kBlack}, {50, 87, kBlack}, {50, 88, kRed}})
        EXPECT_EQ(shown.pixel(100 + x, 200 + y), colour) << x << "," << y;
    // The window shows it too: board pixel (52, 102) lies at window device pixel (104, 286).
    EXPECT_EQ(form->grab().toImage().pixel(104, 286), kRed);
}

// Keyboard marks at device resolution: the cursor in row 1 below the toolbar, whole; the hint's
// brackets and the selection frame beside it.
TEST_F(ScaledWindow, KeyboardMarksAreWholeAndDrawnForTheScreen)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->TBStartClick();
    const std::optional<SwapHint> hint = FindHint(*Program.Board);
    ASSERT_TRUE(hint);
    QTest::keyClick(form.get(), Qt::Key_H);
    QTest::keyClick(form.get(), Qt::Key_Space); // selects the hint's first cell
    form->Timer1Timer(), form->Timer1Timer(), form->Timer1Timer(); // a step paints over the board's frame
    // The cursor to row 1, away from the selected cell.
    const int cursorCol = hint->row1 == 1 && hint->col1 == 1 ? 2 : 1;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(form.get(), Qt::Key_Up);
        QTest::keyClick(form.get(), Qt::Key_Left);
    }
    if (cursorCol == 2)
        QTest::keyClick(form.get(), Qt::Key_Right);

    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(window.size(), QSize(802, 924));
    // Device pixel (x, y) of cell (row, col), in the window.
    const auto at = [&](int row, int col, int x, int y) { return window.pixel((col - 1) * 100 + x, (row - 1) * 100 + 82 + y); };
    // The cursor's top edge: the toolbar covers device rows 0-7 of the board, the ring takes 8-15.
    for (auto [y, colour] : {std::pair{8, kBlack}, {9, kBlack}, {10, kWhite}, {13, kWhite}, {14, kBlack}, {15, kBlack}})
        EXPECT_EQ(at(1, cursorCol, 50, y), colour) << y;
    // The selection frame as the board draws it at this ratio: red band, then a black line two device pixels wide.
    for (auto [x, colour] : {std::pair{4, kRed}, {11, kRed}, {12, kBlack}, {13, kBlack}, {90, kBlack}, {91, kBlack}, {92, kRed}})
        EXPECT_EQ(at(hint->row1, hint->col1, x, 50), colour) << x;
    // The hint's brackets: white edge, three board pixels of blue, white edge.
    const QRgb blue = qRgb(0, 64, 255);
    for (auto [row, col] : {std::pair{hint->row1, hint->col1}, std::pair{hint->row2, hint->col2}})
        for (auto [x, colour] : {std::pair{14, kWhite}, {15, kWhite}, {16, blue}, {21, blue}, {22, kWhite}, {23, kWhite}})
            EXPECT_EQ(at(row, col, x, 30), colour) << row << "," << col << " at " << x;
}

TEST_F(ScaledWindow, RedrawAtRestChangesAndRepaintsNothing)
{
    form->TBStartClick();
    form->Timer1->stop();
    (void)Shown();
    QCoreApplication::processEvents();
    const QImage before = form->ground->image;

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    form->ground->installEventFilter(&counter);
    Program.Board->Redraw();
    QCoreApplication::processEvents();
    form->ground->removeEventFilter(&counter);
    EXPECT_EQ(form->ground->image, before);
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(ScaledWindow, ToolbarAndAboutIconAreDrawnForTheScreen)
{
    // The button's icon at the screen's ratio: 32 device pixels from the source, not 16 enlarged.
    const QPixmap start = form->TBStart->icon().pixmap(form->TBStart->iconSize(), form->devicePixelRatio());
    EXPECT_EQ(form->TBStart->iconSize(), QSize(16, 16));
    EXPECT_EQ(start.size(), QSize(32, 32));
    EXPECT_EQ(start.toImage().convertToFormat(QImage::Format_ARGB32),
              ToolbarIcon(0).pixmap(QSize(16, 16), 2).toImage().convertToFormat(QImage::Format_ARGB32));
    TFormAbout about(form.get());
    const QPixmap icon = about.Image1->pixmap();
    EXPECT_EQ(about.Image1->geometry(), QRect(136, 8, 32, 32));
    EXPECT_EQ(icon.devicePixelRatio(), 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.toImage(), MainIconPixmap(2).toImage());
}

}  // namespace
}  // namespace tavimo
