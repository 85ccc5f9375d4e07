// What a screen reader is told: the hooks the windows call, each doing nothing unless one listens.
#pragma once
#include <QString>

#include "flow/narration.h"
#include "ui/accessibility/screen_reader_notice.h"

class QMessageBox;
class QWidget;

namespace tavimo {

// Whether a screen reader listens (Qt's accessibility is on), or a test stands in for one; the
// hooks below do nothing otherwise.
bool ReaderListens();
// For tests on a platform without accessibility (the offscreen one): the hooks act as if a reader
// listened. Qt still sends its own events nowhere.
void SetReaderListeningForTests(bool listening);

// Lets assistive technology see the board as a table of named cells, the main
// window as a frame and the About links as links. Only registers a factory;
// its interfaces read nothing until a reader asks, and the cells are made then.
// Call before the widgets are made; calling it again is harmless.
void InstallAccessibility();

// Says `text` to a screen reader, as a notification of `window`. Texts said in
// one turn of the event loop are said together, in order; a newer text of a
// kind replaces a waiting one of that kind (ui/accessibility/screen_reader_notice.h).
void AnnounceToScreenReader(QWidget& window, const QString& text, NoticeKind kind = NoticeKind::Other);

// The keyboard cursor moved to (row, col): that cell is now the focus.
void BoardCursorMoved(QWidget& ground, int row, int col);

// The board took the focus again (a game's start, a resume, the end's box closed): where the
// cursor's cell holds the board's focus (kCursorCellHoldsTheBoardsFocus, so on Windows), that cell
// is said to be the focus now, so that its name is what a reader says. Elsewhere nothing.
void CursorCellTakesFocus(QWidget& ground);

// The current cell of a table the game walks itself (the best times) is now
// child `index` of `table`, which has the focus.
void TableCellFocused(QWidget& table, int index);

// Something was drawn on the board or its marks: the cells' names and states
// are compared with what the screen reader was last told, once the event loop
// turns, and the differences are sent.
void BoardMayHaveChanged(QWidget& ground);

// Sends the notices waiting now, before what the caller does next is told (a focus change).
void SendNoticesNow(QWidget& window);

// The end's message box: read as `end` says it (the narration's end, flow/narration.h), and only
// there (no notice besides it), with a Chinese title and button for the ear. Nothing for an
// empty `end`, or while no screen reader listens.
void SpeakEndBox(QMessageBox& box, const QString& end);


}  // namespace tavimo
