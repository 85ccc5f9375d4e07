// Drag to swap: the pointer's pixels turned into cells for the game's rule.
#include "ui/board_view/board_drag.h"

#include "board/cells.h"
#include "flow/play.h"

namespace tavimo {

bool DragActsAt(QPoint from, QPoint to)
{
    const std::optional<Cell> pressed = CellAtPixel(from.x(), from.y());
    const std::optional<Cell> released = CellAtPixel(to.x(), to.y());
    return pressed && released && DragEndsAt(pressed->row, pressed->col, released->row, released->col);
}

void DragGoesOver(QPoint from, QPoint to)
{
    if (const std::optional<Cell> pressed = CellAtPixel(from.x(), from.y()))
        DragMoves(*pressed, CellAtPixel(to.x(), to.y()));
}

}  // namespace tavimo
