// The one road out: after every input of the player and every heartbeat tick, one plain value says
// what the player now sees and what has just happened. The window, the screen reader and any later
// front end render it; none works it out again from the program-wide state.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/cells.h"
#include "board/hint.h"

namespace tavimo {

// How a game is started, as the window names it: its first Start key in the keys table ("F2") and
// the Start button's label ("开始"). UTF-8.
struct StartWays {
    std::string key;
    std::string button;
    friend bool operator==(const StartWays&, const StartWays&) = default;
};

// Pieces by kind (index 1..6; 0 unused).
using KindCounts = std::array<int, kKindCount + 1>;

// What a drag under way shows over the board: the pressed piece while the drag can still swap it
// (its press left it selected on a board at rest, in play), and the cell under the pointer when a
// release there would swap the two (DragEndsAt, flow/play.h). Neither without a drag.
struct DragMarks {
    std::optional<Cell> held;
    std::optional<Cell> target;
    friend bool operator==(const DragMarks&, const DragMarks&) = default;
};

// Why an input changed nothing.
enum class IgnoredBecause {
    NoGame,      // before the first game, or after a game's end
    Paused,      // the game is paused
    Falling,     // the board is busy: pieces are still falling
    CursorShown, // Space or Return only showed the hidden cursor (a press there would surprise)
};

// One thing that happened since the last value, in the order it happened.
struct PlayEvent {
    enum Kind {
        Started,     // a new game: `cell` is where the cursor starts
        Selected,    // a press selected `cell`
        Refused,     // a swap with `cell` lined up nothing: `cell` is selected
        Swapped,     // a swap with `cell` stands: the board is clearing
        Ignored,     // a press on `cell` did nothing, `because`
        HintShown,   // H framed `hint`
        HintIgnored, // H found nothing to frame, `because` (stuck is told as Stuck)
        CursorMoved, // the keyboard cursor is on `cell` now, shown: that cell has the focus
        Cleared,     // lines cleared: `counts` pieces of each kind
        CameToRest,  // the board came to rest after a move, the game going on
        Stuck,       // the board at rest has no swap left
        Paused,
        Resumed,
        Ended,       // the game ended after `seconds`, a new best time when `newBest`
    };
    Kind kind;
    Cell cell{};
    IgnoredBecause because = IgnoredBecause::NoGame;
    SwapHint hint{};
    KindCounts counts{};
    int seconds = 0;
    bool newBest = false;
};

// A status panel's text as shown, and as a screen reader reads it out (its status-bar command).
struct PanelText {
    std::string shown;
    std::string spoken;
    friend bool operator==(const PanelText&, const PanelText&) = default;
};

struct PlayOut {
    // What the board shows.
    bool running = false;       // a game runs (paused or not)
    bool takesPresses = false;  // a game runs, not paused: the marks show, the board takes presses
    bool paused = false;
    bool stuck = false;
    std::optional<Cell> selection;
    Cell cursor{1, 1};          // the keyboard cursor's cell; it keeps its place while hidden
    bool cursorShown = false;
    std::optional<SwapHint> hint;
    DragMarks drag;
    // The board in play, to draw or name its cells (read it, never change it); none before the
    // first game. The cells as they are when the value is read.
    const data* board = nullptr;
    // Game steps so far: the board's clock; and the progress figure.
    int step = 0;
    int progress = 0;

    // The status panels as a screen reader reads them: the time and the progress as last shown
    // (empty while not shown yet), and the third panel, shown and spoken (empty: hidden).
    std::string timeSpoken;
    std::string progressSpoken;
    PanelText thirdPanel;
    // How to start a game, said with the window's name while no game runs; empty during a game.
    std::string startHint;
    // How a game is started (NameStartWays).
    StartWays start;

    // What happened since the last value.
    std::vector<PlayEvent> events;
};

}  // namespace tavimo
