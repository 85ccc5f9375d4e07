// Drag to swap: a press on one piece released over another in its row or column.
#pragma once
#include <QPoint>
#include <optional>

#include "board/board.h"

namespace tavimo {

// The mouse, pressed at board pixel `from`, was released at `to`: handed to the game
// (ReleaseDrag, flow/play.h), which says what press it made, if any.
std::optional<Press> DragReleased(QPoint from, QPoint to);

// The drag from board pixel `from` is under way, the pointer at `to`: tells the game
// (DragMoves, flow/play.h), which says what it shows.
void DragGoesOver(QPoint from, QPoint to);

}  // namespace tavimo
