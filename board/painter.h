// The painter `list`: which picture goes into which rectangle of the board picture.
#pragma once
#include "board/surface.h"

namespace tavimo {

// Board picture geometry: 8 x 8 cells of 50 x 50 pixels, rows and columns 1..8.
inline constexpr int kCellSize = 50;
inline constexpr int kBoardPixels = 8 * kCellSize;

// Rectangles within cell (row, col); row and col are 1..8.
Rect CellSquare(int row, int col);   // the whole cell, 50 x 50: tile and frame
Rect PieceRect(int row, int col);    // 40 x 40 at +5: the animal
Rect EmptyMarkRect(int row, int col);// 25 x 25 at +15: the face of an empty cell
Rect BadgeRect(int row, int col);    // 20 x 20 at +25: the bonus badge

// Draws cells, badges and the selection frame. Nothing is ever erased except by
// drawing over it. The surface must outlive the painter.
class list {
public:
    explicit list(DrawingSurface& target) : target_(target) {}

    // Tile (yellow where row + col is even, green where odd), then the animal
    // "bmp<kind>", or the face mark when kind is 0.
    void DrawCell(int row, int col, int kind);
    // The badge "bmp<marker>" at half size; marker 0 draws nothing.
    void DrawMarker(int row, int col, int marker);
    // The selection frame over the whole cell, on top of what is there.
    void DrawFrame(int row, int col);

private:
    DrawingSurface& target_;
};

}  // namespace tavimo
