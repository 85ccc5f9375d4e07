// The game's message boxes: plain push buttons, without the desktop style's stock pictures; centred on the screen.
#pragma once

#include <QSize>

class QMessageBox;
class QWidget;

namespace tavimo {

// Takes the stock icons some desktop styles put on a message box's standard
// buttons (a tick on OK) off again: the game's boxes have plain text buttons.
// Call once the box has its buttons.
void UsePlainButtons(QMessageBox& box);

// Moves `widget` so that a frame of `size` stands in the middle of the primary
// screen's free area (without task bars); without a screen it stays put.
// The game's boxes and its window stand there, not over their owner.
void CentreOnScreen(QWidget& widget, QSize size);

}  // namespace tavimo
