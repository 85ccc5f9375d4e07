// Drag to swap: a press on one piece released over another in its row or column.
#pragma once
#include <QPoint>

namespace tavimo {

// Whether releasing the mouse at board pixel `to`, after a press at `from`,
// finishes a drag that acts as a click at `to`, so that the drag does what
// clicking its two pieces does. It does when the two are different cells of
// one row or column and the press's own click left its cell selected on a
// board at rest (a press that swapped, or that came while the board was busy,
// starts no drag). A release on the pressed cell is that click alone, as ever.
// A release on a cell outside the pressed cell's row and column, or outside
// the board, does nothing: the pressed piece stays selected, so a drag gone
// astray costs no move and no selection.
bool DragActsAt(QPoint from, QPoint to);

}  // namespace tavimo
