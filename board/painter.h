// The painter `list`: which picture goes into which rectangle of the board picture.
#pragma once
#include <array>

#include "board/cells.h"
#include "board/surface.h"

namespace tavimo {

// Rectangles within cell (row, col); row and col are 1..8. The whole cell,
// 50 x 50, is CellSquare (board/cells.h): the tile and the frame go there.
Rect PieceRect(int row, int col);    // 40 x 40 at +5: the animal
Rect EmptyMarkRect(int row, int col);// 25 x 25 at +15: the face of an empty cell
Rect BadgeRect(int row, int col);    // 20 x 20 at +25: the bonus badge

// Draws cells, badges and the selection frame. Nothing is ever erased except by
// drawing over it. The surface must outlive the painter, and nothing else may
// draw into it while the painter lives (it remembers what each cell shows).
class list {
public:
    explicit list(DrawingSurface& target) : target_(target) { shown_.fill(kUnknown); }

    // The cell's tile alone: yellow where row + col is even, green where odd.
    void DrawTile(int row, int col);
    // The tile, then the animal "bmp<kind>", or the face mark when kind is 0.
    void DrawCell(int row, int col, int kind);
    // The badge "bmp<marker>" at half size; marker 0 draws nothing.
    void DrawMarker(int row, int col, int marker);
    // The selection frame over the whole cell, on top of what is there.
    void DrawFrame(int row, int col);

    // Draws cell value `value` (kind + 10 * marker) as DrawCell then
    // DrawMarker would, unless the cell already shows exactly that: a board
    // at rest then costs no drawing at all.
    void ShowCell(int row, int col, int value);

private:
    // What a cell shows, as a cell value, or kUnknown while anything else may
    // be there (the picture the board started with, a frame).
    static constexpr int kUnknown = -1;
    int& Shown(int row, int col) { return shown_[CellIndex(row, col)]; }

    DrawingSurface& target_;
    std::array<int, kCellCount> shown_{};
};

}  // namespace tavimo
