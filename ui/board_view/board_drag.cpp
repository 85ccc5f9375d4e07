// The drag-to-swap rule, over the board's selection and rest state.
#include "ui/board_view/board_drag.h"

#include "board/cells.h"
#include "flow/program.h"

namespace tavimo {

bool DragActsAt(QPoint from, QPoint to)
{
    const std::optional<Cell> pressed = CellAtPixel(from.x(), from.y());
    const std::optional<Cell> released = CellAtPixel(to.x(), to.y());
    if (!pressed || !released || *pressed == *released)
        return false;
    if (pressed->row != released->row && pressed->col != released->col)
        return false;
    const data* board = Program.Board.get();
    return board && board->ready && board->selRow == pressed->row && board->selCol == pressed->col;
}

}  // namespace tavimo
