// The game's message boxes: plain push buttons, without the desktop style's stock pictures.
#pragma once

class QMessageBox;

namespace tavimo {

// Takes the stock icons some desktop styles put on a message box's standard
// buttons (a tick on OK) off again: the game's boxes have plain text buttons.
// Call once the box has its buttons.
void UsePlainButtons(QMessageBox& box);

}  // namespace tavimo
