// The end of a game played in a browser page, which cannot close itself.
#pragma once
#include <QString>

namespace tavimo {

// Tells the page that the game has ended for good: the page takes the window away and leaves a
// line, `line` or, when it is empty, its own on how to play again (reload). Outside a browser
// the program's exit is the end, and this does nothing.
void EndOnPage(const QString& line = QString());

}  // namespace tavimo
