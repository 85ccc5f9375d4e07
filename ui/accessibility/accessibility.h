// What a screen reader is told: the hooks the windows call, each doing nothing unless one listens.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "flow/play.h"
#include "ui/accessibility/screen_reader_notice.h"

class QMessageBox;
class QWidget;

namespace tavimo {

class BestTimes;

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

// The current cell of a table the game walks itself (the best times) is now
// child `index` of `table`, which has the focus.
void TableCellFocused(QWidget& table, int index);

// Something was drawn on the board or its marks: the cells' names and states
// are compared with what the screen reader was last told, once the event loop
// turns, and the differences are sent.
void BoardMayHaveChanged(QWidget& ground);

// The game's own announcements of play (play_announcements.cpp). Screen readers say by
// themselves the cell the cursor reaches (BoardCursorMoved) and that Space selected it.

// A game just started: says so, and where the first arrow shows the cursor.
void AnnounceGameStart(QWidget& window, QWidget& ground);

// What a press just did: a refused swap, or a key that meets falling pieces; a swap that stands
// is said by the rest alone. On `ground`, the board it was made on.
void AnnouncePress(QWidget& window, QWidget& ground, Press press);

// H was pressed: the way from the hint's first cell to its partner, or that the pieces are still
// falling.
void AnnounceHint(QWidget& window);

// The board on `ground` came to rest after a move: once per move, that it rests, then what it
// cleared, the progress, and the cursor's piece when its animal changed meanwhile.
void AnnounceRest(QWidget& window, QWidget& ground);

// A game just ended after `seconds`, before it joins `records`: notes how its
// end is to be said, with the time and, after it, whether it beats the best of
// its kind (replays of `seed`, or normal games). Reads the records only while a
// screen reader listens.
void NoteGameEnd(QWidget& window, BestTimes& records, std::optional<std::uint32_t> seed, int seconds);

// The end's message box: read as the end noted by NoteGameEnd, and only there
// (no notice besides it), with a Chinese title and button for the ear.
void SpeakEndBox(QMessageBox& box, QWidget& window);


}  // namespace tavimo
