// Drag to swap: a press on one piece released over another in its row or column.
#pragma once
#include <QPoint>

namespace tavimo {

// Whether releasing the mouse at board pixel `to`, after a press at `from`,
// finishes a drag that acts as a click at `to`: the game's DragEndsAt
// (flow/play.h) for the two cells; a release outside the board does nothing.
bool DragActsAt(QPoint from, QPoint to);

// The drag from board pixel `from` is under way, the pointer at `to`: tells the game
// (DragMoves, flow/play.h), which says what it shows.
void DragGoesOver(QPoint from, QPoint to);

}  // namespace tavimo
