// The painter `list`: cell rectangles and the pictures drawn into them.
#include "board/painter.h"

#include <string>

namespace tavimo {

namespace {
Rect InCell(int row, int col, int inset, int size)
{
    const Rect square = CellSquare(row, col);
    const int x = square.left + inset;
    const int y = square.top + inset;
    return {x, y, x + size, y + size};
}
}  // namespace

Rect PieceRect(int row, int col) { return InCell(row, col, 5, 40); }
Rect EmptyMarkRect(int row, int col) { return InCell(row, col, 15, 25); }
Rect BadgeRect(int row, int col) { return InCell(row, col, 25, 20); }

void list::DrawTile(int row, int col)
{
    target_.StretchDraw((row + col) % 2 != 0 ? "green" : "yellow", CellSquare(row, col));
    Shown(row, col) = kUnknown;
}

void list::DrawCell(int row, int col, int kind)
{
    DrawTile(row, col);
    if (kind != 0)
        target_.StretchDraw("bmp" + std::to_string(kind), PieceRect(row, col));
    else
        target_.StretchDraw("face", EmptyMarkRect(row, col));
    Shown(row, col) = kind;
}

void list::DrawMarker(int row, int col, int marker)
{
    if (marker == 0)
        return;
    target_.StretchDraw("bmp" + std::to_string(marker), BadgeRect(row, col));
    // A badge over the same badge changes no pixel; over anything else the
    // cell's content is no longer one that a cell value describes.
    int& shown = Shown(row, col);
    if (shown == kUnknown)
        return;
    if (MarkerOf(shown) == 0)
        shown = CellValue(KindOf(shown), marker);
    else if (MarkerOf(shown) != marker)
        shown = kUnknown;
}

void list::DrawFrame(int row, int col)
{
    target_.StretchDraw("frame", CellSquare(row, col));
    Shown(row, col) = kUnknown;
}

void list::ShowCell(int row, int col, int value)
{
    if (Shown(row, col) == value)
        return;
    DrawCell(row, col, KindOf(value));
    DrawMarker(row, col, MarkerOf(value));
}

}  // namespace tavimo
