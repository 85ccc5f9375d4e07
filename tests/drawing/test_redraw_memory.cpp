// Redrawing only the cells whose content changed leaves exactly the pixels of a full redraw.
#include <gtest/gtest.h>

#include "art_test_helpers.h"
#include "board/random.h"

namespace tavimo::testing {
namespace {

// The board as a full redraw shows it: every cell's tile, piece or mark, and badge.
QImage FullRedraw(const data& board)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    QtSurface surface(image, {});
    list painter(surface);
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            painter.DrawCell(row, col, board.KindAt(row, col));
            painter.DrawMarker(row, col, board.MarkerAt(row, col));
        }
    return image;
}

TEST(RedrawMemory, PixelsMatchAFullRedrawThroughClicksDropsAndFrames)
{
    DrawnBoard b;
    b.image = StoredPicture("ground").convertToFormat(QImage::Format_RGB32); // as before the first game
    b.surface = std::make_unique<QtSurface>(b.image, [](const QRect&) {});
    Program.Painter = std::make_unique<list>(*b.surface);
    b.board.NewBoard(31);
    b.board.Redraw();
    ASSERT_EQ(b.image, FullRedraw(b.board));

    Random dice;
    dice.Seed(8);
    for (int step = 0; step < 400; ++step) {
        switch (dice.Below(4)) {
        case 0: // a click: frames, swaps, clearing
            b.board.ClickCell(dice.Below(8) + 1, dice.Below(8) + 1);
            break;
        case 1: // a stray frame somewhere
            Program.Painter->DrawFrame(dice.Below(8) + 1, dice.Below(8) + 1);
            break;
        default: // a game step's drop and redraw
            if (b.board.ready)
                b.board.RemoveCells("4445" + std::string(1, static_cast<char>('1' + dice.Below(8))) + "1");
            b.board.ready = false;
            b.board.DropOne();
            b.board.Redraw();
            ASSERT_EQ(b.image, FullRedraw(b.board)) << "after step " << step;
        }
    }
}

}  // namespace
}  // namespace tavimo::testing
