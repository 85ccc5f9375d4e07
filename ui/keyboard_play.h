// Playing without a mouse: the window's key presses turned into the actions of the keys table.
#pragma once
#include <QObject>
#include <functional>

#include "ui/keys.h"

class QToolButton;

namespace tavimo {

class GroundWidget;

// Takes the keys of the keys table (ui/keys.h) as key events of the widgets of the main window,
// never as shortcuts: an application's accessibility bridge hands each key to a screen reader
// first, and a shortcut would take it before the bridge. For the table's keys it accepts the
// shortcut override, so no shortcut takes them either, and eats the press, which goes to `act`.
// Keys in the window's menus and boxes are theirs. It keeps no state of the game: what a key
// does on the board is flow/play.h's to say.
class KeyboardPlay final : public QObject {
    Q_OBJECT
public:
    // The toolbar buttons whose tooltips name their keys.
    struct Buttons {
        QToolButton* start = nullptr;
        QToolButton* about = nullptr;
        QToolButton* quit = nullptr;
        QToolButton* sound = nullptr;
    };

    // `window`: the owner, whose widgets' keys it takes once Watch runs. `ground`: the board
    // picture, whose tooltip lists the keys while the board takes no presses.
    KeyboardPlay(QWidget& window, GroundWidget& ground, Buttons buttons, std::function<void(KeyAction)> act);

    // Takes the keys of the window and of every widget now in it (call once they are made).
    void Watch();

    // Takes the keys' tooltip down once the board takes presses (a game started or resumed from
    // the keyboard, the pointer resting on the board): it would cover the pieces. Qt takes a
    // tooltip down at a click, not at a key. Call after any input.
    void HideKeysTipDuringPlay();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    GroundWidget& ground_;
    std::function<void(KeyAction)> act_;
};

}  // namespace tavimo
