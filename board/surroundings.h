// What the board's own rules reach beyond the board, handed in by the game that plays it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

namespace tavimo {

class list;

// The board keeps none of these: the program-wide state and the outlet do (flow/program.h and
// flow/game_outlet.h), and flow/program.cpp ties them in before main(). Untied, each is absent and
// does nothing (no score, no drawing, no cue, the clock's seed), as an outlet nobody attached
// does, so the board's rules run alone too. Plain pointers, so the tie cannot come too late.
struct BoardSurroundings {
    int* progress = nullptr;                            // Progress, which Resolve raises
    const std::unique_ptr<list>* painter = nullptr;     // Painter, which ClickCell and Redraw draw through
    const std::optional<std::uint32_t>* seed = nullptr; // a seed that replaces the clock (SeedOverride)
    void (*clearCue)() = nullptr;                       // the clearing cue (Outlet.PlayClearSound)

    list* Painter() const { return painter ? painter->get() : nullptr; }
};

extern constinit BoardSurroundings Surroundings;

}  // namespace tavimo
