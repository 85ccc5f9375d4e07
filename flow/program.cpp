// The one program-wide state.
#include "flow/program.h"

#include "board/surroundings.h"
#include "flow/game_outlet.h"

namespace tavimo {

ProgramState Program;

namespace {

// The board's rules score, draw, cue and seed through the program-wide state and the outlet.
// Program is never replaced (ResetProgram assigns to it), so the pointers stay good.
[[maybe_unused]] const bool tied = [] {
    Surroundings = {&Program.Progress, &Program.Painter, &Program.SeedOverride, [] { Outlet.PlayClearSound(); }};
    return true;
}();

}  // namespace

void ResetProgram() { Program = ProgramState{}; }

}  // namespace tavimo
