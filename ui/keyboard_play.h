// Playing without a mouse: the keyboard cursor, Space/Return on its cell, the hint, toolbar shortcuts.
#pragma once
#include <QObject>
#include <functional>

#include "board/cells.h"

class QToolButton;

namespace tavimo {

class BoardOverlay;
class GroundWidget;

// Keys of the main window:
// - arrows move the keyboard cursor (the first one only shows it);
// - Space and Return act on the cursor's cell exactly as a mouse press there;
// - H marks the two cells of a swap that lines up three and puts the cursor
//   on the first, or reports through `onStuck` that no swap is left;
// - while the cursor is shown, the selected cell keeps its frame;
// - F2 and Ctrl+N start a game, F1 opens About, Ctrl+Q quits, S drops the
//   sound menu under its button, as the toolbar buttons' tooltips say.
// Board keys do nothing while the board takes no presses. A mouse press on
// the board hides the cursor until the next arrow key.
class KeyboardPlay final : public QObject {
    Q_OBJECT
public:
    // The toolbar buttons the keys click.
    struct Buttons {
        QToolButton* start = nullptr;
        QToolButton* about = nullptr;
        QToolButton* quit = nullptr;
        QToolButton* sound = nullptr; // its menu, not a click
    };

    // `window`: where the keys are taken, and the owner. `ground`: the board
    // picture; connect to its presses after the window's own handler, so that
    // each press's result is seen. `press`: what a press on the cell at
    // (row, col) does. `onStuck`: tells the player that no swap is left.
    KeyboardPlay(QWidget& window, GroundWidget& ground, Buttons buttons, std::function<void(int row, int col)> press,
                 std::function<void()> onStuck);

    // The marks it draws; the window tests read the cursor and the hint from it.
    BoardOverlay* Overlay() const { return overlay_; }

    // A new game: the old game's hint no longer applies.
    void GameStarted();

private:
    void Move(int dRow, int dCol);
    void Act();
    void ShowHint();
    // Tells the overlay which cell the board has selected.
    void MarkSelection();
    // Drops the hint once the board it was found on has changed.
    void CheckHint();
    bool BoardTakesPresses() const;

    GroundWidget& ground_;
    std::function<void(int, int)> press_;
    std::function<void()> onStuck_;
    BoardOverlay* overlay_ = nullptr;
    CellValues hintBoard_{}; // the cells the hint was found on
};

}  // namespace tavimo
