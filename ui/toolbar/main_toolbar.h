// The main window's toolbar and the Sound button's drop-down menu of switches.
#pragma once

namespace tavimo {

class TFormMain;

// Builds the toolbar across the top of `form`, on top of what is already
// there (it covers the board picture's top rows), with its buttons at their
// fixed places and the Sound button's menu of three self-checking switches,
// and fills in the form's ToolBar1, TB… buttons, PopupMenu1 and NS… switches.
// Nothing is connected: the window wires them to its handlers.
void BuildMainToolBar(TFormMain& form);

// Drops the Sound menu under its button, as a press on the button's arrow does, and returns at once.
void DropSoundMenu(TFormMain& form);

}  // namespace tavimo
