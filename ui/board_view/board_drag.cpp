// Drag to swap: the pointer's pixels turned into cells for the game's rule.
#include "ui/board_view/board_drag.h"

#include "board/cells.h"
#include "flow/play.h"

namespace tavimo {

std::optional<Press> DragReleased(QPoint from, QPoint to)
{
    const std::optional<Cell> pressed = CellAtPixel(from.x(), from.y());
    if (!pressed)
        return std::nullopt;
    return ReleaseDrag(*pressed, CellAtPixel(to.x(), to.y()));
}

void DragGoesOver(QPoint from, QPoint to)
{
    if (const std::optional<Cell> pressed = CellAtPixel(from.x(), from.y()))
        DragMoves(*pressed, CellAtPixel(to.x(), to.y()));
}

}  // namespace tavimo
