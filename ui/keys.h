// The game's keys, in one table: what each key does. The key handling, the toolbar's tooltips,
// the board's tooltip and accessible description, and the pause cover's line are made from it.
#pragma once
#include <QKeySequence>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;

namespace tavimo {

enum class KeyAction { Left, Right, Up, Down, Act, Hint, Pause, Start, SoundMenu, BestTimes, About, Quit };

// One line of the table: keys that do one thing. No keypad key and no combination with Insert
// or Caps Lock: those are a screen reader's commands (flat review, the status bar).
struct KeyLine {
    const char* what;  // what the keys do, as the board's tooltip says it (UTF-8)
    const char* name;  // how the tooltip names the keys (UTF-8); null: by the keys' own names
    std::vector<std::pair<QKeyCombination, KeyAction>> keys;
    bool repeats = true; // held down, the key acts again
};

// The table, in the order the board's tooltip lists it.
const std::vector<KeyLine>& KeyTable();

// The action of a key press, when the table has that key with exactly these modifiers (a key
// of the keypad comes with Qt::KeypadModifier, and so matches none). `repeats`: whether the
// action may repeat while the key is held.
struct KeyMatch {
    KeyAction action;
    bool repeats;
};
std::optional<KeyMatch> ActionOf(const QKeyEvent& event);

// The keys of `action`, by their own names, joined by `separator` ("F2, Ctrl+N").
QString KeyNames(KeyAction action, const QString& separator);
// The first key of `action` in the table, by its own name ("F2" for Start).
QString FirstKeyName(KeyAction action);
// A toolbar button's tooltip: its text and its keys ("开始 (F2, Ctrl+N)").
QString ButtonToolTip(const QString& text, KeyAction action);
// The board's tooltip: every key, one line each, with what it does.
QString KeysToolTip();
// The board's accessible description: every key and what it does, in one sentence written for
// the ear (空格, 回车, "Ctrl 加 H"; no symbol speech would spell out).
QString KeysDescription();

}  // namespace tavimo
