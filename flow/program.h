// Program-wide state, kept in one place so that a test can reset it in one step.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/hint.h"
#include "board/painter.h"
#include "board/surface.h"
#include "flow/play_out.h"
#include "flow/tick_divider.h"

namespace tavimo {

// The player's side of a game, as flow/play.h changes it: what the screen shows over the board
// and whether the game goes on. Widgets paint it; they keep none of it.
struct PlayState {
    // A game was started and has not ended (paused or not).
    bool running = false;
    // The game is paused: no steps, no presses, the board covered.
    bool paused = false;
    // The board at rest has no swap left; told until the next game.
    bool stuck = false;
    // The keyboard cursor, on cell (row, col), 1..8; it keeps its place while hidden.
    int cursorRow = 1;
    int cursorCol = 1;
    bool cursorShown = false;
    // The hint shown, and the cells it was found on: it goes once the board differs.
    std::optional<SwapHint> hint;
    CellValues hintBoard{};
    // A drag under way: the cell the mouse was pressed on and, held down, has moved from, and
    // the cell under the pointer now (none: off the board).
    struct Drag {
        Cell from;
        std::optional<Cell> over;
    };
    std::optional<Drag> drag;
    // The mouse button held down on the board since its press: where it went down (board
    // pixels), which button (as the front end numbers its buttons, one bit each), and whether
    // the pointer has gone far enough since to make it a drag (a click's small wobble does not).
    struct MouseHold {
        int x = 0;
        int y = 0;
        int button = 0;
        bool dragging = false;
    };
    std::optional<MouseHold> mouse;

    // What happened since the last value handed out (flow/play_out.h).
    std::vector<PlayEvent> events;
    // The best time of games like the one in play, as the records say; none: no record yet.
    std::optional<int> best;
    // How a game is started, as the window names it.
    StartWays start;
    // The figures the time and progress panels were last given; none: not given yet.
    std::optional<int> secondsShown;
    std::optional<int> progressShown;
};

struct ProgramState {
    // The game's progress figure, shown as a percentage; the game ends once it passes 100.
    int Progress = 0;
    // Game steps since the game started.
    int StepCount = 0;

    // The game objects, made anew at every Start; absent before the first game.
    std::unique_ptr<data> Board;
    std::unique_ptr<list> Painter;
    std::unique_ptr<downtimer> StepTimer;
    std::unique_ptr<mptimer> MusicTimer;

    // Sound switches, as the sound menu shows them. These are also the
    // switches every new main window starts with.
    bool MusicOn = false;
    bool StartSoundOn = true;
    bool ClearSoundOn = true;

    // The player's side of the game in play.
    PlayState Play;

    // The address the update button opens.
    std::string UpdatePageUrl;

    // Where new painters draw: the window's board picture, or nothing at all.
    // Not owned; must outlive every game.
    DrawingSurface* Canvas = nullptr;

    // When set, new boards take this seed instead of the clock, so a game
    // can be replayed exactly (tests, benchmarks, tools).
    std::optional<std::uint32_t> SeedOverride;
};

extern ProgramState Program;

// Back to the state at program start: no game, default switches, nothing
// drawn anywhere. The outlet's attachments are left alone.
void ResetProgram();

}  // namespace tavimo
