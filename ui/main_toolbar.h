// The main window's toolbar and the Sound button's drop-down menu of switches.
#pragma once

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace tavimo {

// The toolbar's parts, named as the window's components are.
struct MainToolBar {
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TBStart = nullptr;
    QToolButton* TBSound = nullptr;
    QToolButton* TBUpdate = nullptr;
    QToolButton* TBAbout = nullptr;
    QToolButton* TBQuit = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NSStart = nullptr;
    QAction* NSback = nullptr;
    QAction* NSWin = nullptr;
};

// Builds the toolbar across the top of `window`, on top of what is already
// there (it covers the board picture's top rows), with its buttons at their
// fixed places and the Sound button's menu of three self-checking switches.
// Nothing is connected: the window wires the buttons to its handlers.
MainToolBar BuildMainToolBar(QWidget& window);

}  // namespace tavimo
