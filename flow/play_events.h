// Inside the core: what the road in and the game flow note for the road out (flow/play_out.h).
#pragma once

#include "flow/play_out.h"

namespace tavimo {

// Notes what just happened, for the next value handed out.
void Happen(PlayEvent event);
// Notes what the board cleared since its counts were `before` (data::cleared), if anything.
void NoteClearedSince(const KindCounts& before);
// Hands the outlet what the player sees now and the events noted since the last value.
void HandOutPlay();

}  // namespace tavimo
