// Shared helpers for the art tests: a board drawn through the real painter and Qt surface.
#pragma once
#include <QImage>
#include <QRect>
#include <array>
#include <memory>
#include <vector>

#include "assets/picture_table.h"
#include "board/board.h"
#include "board/cells.h"
#include "board/painter.h"
#include "flow/program.h"
#include "support/board_rows.h"
#include "support/colours.h"
#include "ui/drawing/artwork.h"
#include "ui/drawing/qt_surface.h"

namespace tavimo::testing {

// A 400x400 board image with a surface and the program's painter drawing into it.
// The image starts black so that anything the painter leaves undrawn shows.
struct DrawnBoard {
    QImage image{400, 400, QImage::Format_RGB32};
    std::vector<QRect> reported;
    std::unique_ptr<QtSurface> surface;
    data board;

    DrawnBoard()
    {
        ResetProgram();
        image.fill(Qt::black);
        surface = std::make_unique<QtSurface>(image, [this](const QRect& r) { reported.push_back(r); });
        Program.Painter = std::make_unique<list>(*surface);
    }
    ~DrawnBoard() { ResetProgram(); }
    DrawnBoard(const DrawnBoard&) = delete;
    DrawnBoard& operator=(const DrawnBoard&) = delete;

    // A board written as rows (board/cells.h); a mistyped fixture throws, failing the test.
    void Set(const BoardRows& rows) { SetRows(board, rows); }
    // The program's painter, drawing into this board's image (several boards may live in one test).
    list& Painter()
    {
        Program.Painter = std::make_unique<list>(*surface);
        return *Program.Painter;
    }
    void Redraw()
    {
        Painter();
        board.Redraw();
    }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
};

// Every row the same: all six kinds, with and without badge, and empty cells.
inline const BoardRows kMixedRows = {
    "12345612", "3a4b5c6d", "..123456", "ef1.2.3.", "65432165", "2345612a", "f5432.14", "12345614",
};

}  // namespace tavimo::testing
