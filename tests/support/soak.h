// A seeded random player that soaks the core (clicks, line-making moves, heartbeat ticks) and checks the board's rules after each action.
#pragma once
#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/cells.h"
#include "board/random.h"
#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/program.h"
#include "support/auto_player.h"

namespace tavimo::testing {

// The first rule that `board` and the progress figure break, as a sentence,
// or empty when all hold. `progressBefore` is the progress before the action
// just taken: progress never falls within a game.
inline std::string BrokenInvariant(const data& board, int progressBefore)
{
    for (int v : board.cells)
        if (!IsValidCellValue(v))
            return "a cell holds " + std::to_string(v);
    if (board.ready) {
        for (int v : board.cells)
            if (v == 0)
                return "a ready board has an empty cell";
        if (const CellList lines = board.FindAllMatches(); !lines.empty())
            return "a ready board has lines at " + lines;
    }
    if (Program.Progress < progressBefore)
        return "progress fell from " + std::to_string(progressBefore) + " to " + std::to_string(Program.Progress);
    return {};
}

// Plays games one after another on the program-wide state, each from a seed
// drawn from `seed`, so a run replays exactly. Takes over the outlet and the
// program state for its lifetime and resets both when done.
class Soak {
public:
    explicit Soak(std::uint32_t seed)
    {
        ResetProgram();
        Outlet.DetachAll();
        Outlet.onAnnounce = [this](const std::string&) { over_ = true; };
        dice_.Seed(seed);
    }
    ~Soak()
    {
        Outlet.DetachAll();
        ResetProgram();
    }
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // One action, after starting a new game if none is running: a random
    // click (3 in 10), the first line-making move if there is one (1 in 10:
    // enough for games to reach their end), or a heartbeat tick. Returns the
    // broken rule, prefixed with what broke it, or empty.
    std::string Step()
    {
        if (!Program.Board || over_) {
            Program.SeedOverride = static_cast<std::uint32_t>(dice_.Below(1 << 30));
            StartGame();
            over_ = false;
            ++games;
            if (std::string broken = BrokenInvariant(*Program.Board, 0); !broken.empty())
                return "after start: " + broken;
        }
        const int before = Program.Progress;
        const char* action = "tick";
        const int roll = dice_.Below(10);
        if (roll < 3) {
            action = "click";
            Program.Board->ClickCell(dice_.Below(8) + 1, dice_.Below(8) + 1);
        } else if (roll == 3) {
            action = "move";
            if (auto move = FindLineSwap(*Program.Board)) {
                Program.Board->ClickCell(move->row1, move->col1);
                Program.Board->ClickCell(move->row2, move->col2);
            }
        } else {
            const int stepsBefore = Program.StepCount;
            Heartbeat();
            gameSteps += Program.StepCount != stepsBefore;
        }
        if (std::string broken = BrokenInvariant(*Program.Board, before); !broken.empty())
            return std::string("after ") + action + ": " + broken;
        return {};
    }

    std::int64_t games = 0;     // games started
    std::int64_t gameSteps = 0; // game steps run by the heartbeat

private:
    Random dice_;
    bool over_ = false;
};

}  // namespace tavimo::testing
